/*
 * Attach adds no services, PollEvents never reports a closed window, and a screenshot request only
 * logs a warning and fails.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/core/Log.h"

namespace hc {

void HeadlessBackend::Attach(Engine& /*engine*/) {}

bool HeadlessBackend::PollEvents(Engine& /*engine*/) { return true; }

bool HeadlessBackend::SaveScreenshot(const std::string& path) {
    Log::Warning("No screenshot written to ", path, ": the headless backend draws nothing");
    return false;
}

}  // namespace hc
