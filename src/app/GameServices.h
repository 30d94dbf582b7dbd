#pragma once
#include <memory>
#include <string>

#include "app/RunOptions.h"
#include "platform/backend/Backend.h"

namespace hc {

class Engine;

// The engine services every run of the game has, whichever backend draws it.
void InstallGameServices(Engine& engine, const RunOptions& options);

// The desktop window, or null with the reason in `error`.
std::unique_ptr<Backend> CreateDesktopBackend(const RunOptions& options, std::string* error);
// The same renderer with no display (for screenshots of headless runs), or null with the reason.
std::unique_ptr<Backend> CreateOffscreenBackend(const RunOptions& options, std::string* error);

}  // namespace hc
