/*
 * Answers the static Time queries from the TimeState of the current engine, so an engine must be
 * current before any of them is called. During a fixed step, deltaTime and time switch to the
 * fixed clock, which lets the same component code run in either kind of step.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace hc {

namespace {
const TimeState& State() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() {
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::timeScale() { return State().timeScale; }
// Negative scales are stored as 0, so scaled time can stop but not run backwards.
void Time::setTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0 ? 0 : scale; }
float Time::time() {
    const TimeState& s = State();
    return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::timeSinceLevelLoad() { return static_cast<float>(State().timeSinceLevelLoad); }
std::uint64_t Time::frameCount() { return State().frameCount; }

}  // namespace hc
