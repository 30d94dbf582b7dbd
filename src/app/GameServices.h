#pragma once
#include <memory>
#include <string>

#include "app/RunOptions.h"
#include "platform/backend/Backend.h"
#include "platform/store/KeyValueStore.h"

namespace hc {

class Engine;

// The save the run plays with: `--prefs` when given (":memory:" keeps nothing), else the file in
// the player's data folder. Null with a one-line reason in `refusal` when the path must not be
// used (empty, a folder or device, another program's database); the run then stops.
std::unique_ptr<KeyValueStore> OpenSave(const RunOptions& options, std::string& refusal);

// The engine services every run of the game has, whichever backend draws it. `save` (the store
// OpenSave gave; tests that keep theirs in memory pass none) is committed at the end of each frame.
void InstallGameServices(Engine& engine, const RunOptions& options, KeyValueStore* save = nullptr);

// The desktop window, or null with the reason in `error`.
std::unique_ptr<Backend> CreateDesktopBackend(const RunOptions& options, std::string* error);
// The same renderer with no display (for screenshots of headless runs), or null with the reason.
std::unique_ptr<Backend> CreateOffscreenBackend(const RunOptions& options, std::string* error);

}  // namespace hc
