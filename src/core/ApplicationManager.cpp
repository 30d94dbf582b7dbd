/*
 * Logs the quit, then hands the request to the running engine.
 */
#include "core/ApplicationManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hc {

void ApplicationManager::Quit() {
    Log::Info("Quit");
    Engine::Current().RequestQuit();
}

}  // namespace hc
