/*
 * Keeps each phase's service hooks in a vector sorted by order, so a caller runs them correctly by
 * walking the list front to back, and maps phases to printable names.
 */
#include "platform/core/FramePhase.h"

#include <algorithm>
#include <stdexcept>

namespace hc {

std::string_view PhaseName(FramePhase phase) {
    // The phase's numeric value is the index, so the names must stay in the enum's order; a phase
    // inserted there needs its name at the same place here.
    static constexpr std::string_view kNames[kFramePhaseCount] = {
        "SceneLoad", "Input",       "Start",       "PhysicsCallbacks", "PhysicsSimulate", "Contacts",
        "Update",    "Completions", "TimedCalls",  "Sequences",        "Animation",       "LateUpdate",
        "Draw",      "Gui",         "AudioSubmit", "EndOfFrame",       "Destruction",     "Commit",
    };
    return kNames[static_cast<int>(phase)];
}

void FramePhases::Add(FramePhase phase, int order, Hook hook) {
    if (order == 0) throw std::invalid_argument("order 0 of a frame phase is the engine's own work");
    auto& list = hooks_[static_cast<int>(phase)];
    // After every hook of the same order: equal orders keep their registration order.
    auto at =
        std::upper_bound(list.begin(), list.end(), order, [](int o, const Entry& e) { return o < e.order; });
    list.insert(at, Entry{order, std::move(hook)});
}

}  // namespace hc
