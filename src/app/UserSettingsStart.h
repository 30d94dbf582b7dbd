#pragma once
// The player's own settings at the start of a run: read from the configuration folder before the
// window opens (its mode and vsync come from them unless the command line chose), then applied to
// the engine once its services exist.
#include "app/RunOptions.h"

namespace hc {

class Engine;

// Reads the user settings file; a problem with it is one line on standard error, and the defaults.
void ReadUserSettings(RunOptions& options);
// Bindings, comfort and the background mute, for the whole run.
void InstallUserSettings(Engine& engine);

}  // namespace hc
