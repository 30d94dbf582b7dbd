#pragma once
#include "app/RunOptions.h"

namespace hc {

// Runs the game as the options say; returns the process exit code
// (0, or 2 for an invalid script or scene, with a message on standard error).
int RunGame(const RunOptions& options);

}  // namespace hc
