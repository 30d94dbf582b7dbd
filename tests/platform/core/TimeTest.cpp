#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFixture.h"
#include "platform/core/Time.h"

namespace hc::test {
namespace {

class TimeTest : public EngineFixture {};

Task EverySeconds(Probe& probe, std::string name, float seconds) {
    for (;;) {
        co_await WaitForSeconds(seconds);
        probe.Note(name);
    }
}

long CountOf(const Trace& steps, const char* step) {
    return std::count(steps.begin(), steps.end(), step);
}

TEST_F(TimeTest, FrameTimeIsCappedThenScaled) {
    Frames(1, 1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.333f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.333f);
    Time::setTimeScale(0.5f);
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::time(), 0.383f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.433f);
    EXPECT_EQ(Time::frameCount(), 2u);
}

TEST_F(TimeTest, TimeScaleZeroStopsGameTimeWhileFramesGoOn) {
    Probe& p = Spawn("p");
    p.Invoke(&Probe::Ping, 0.5f);
    p.StartCoroutine(EveryFrame(p, "frameWait"));
    p.StartCoroutine(EveryEndOfFrame(p, "endOfFrameWait"));
    p.StartCoroutine(EverySeconds(p, "secondsWait", 0.1f));
    Frames(1);
    const float pausedAt = Time::time();
    trace.clear();

    Time::setTimeScale(0);
    Frames(120);
    const auto paused = StepsOf(trace, "p");
    for (const char* live : {"Update", "LateUpdate", "OnGUI", "frameWait", "endOfFrameWait"}) {
        EXPECT_EQ(CountOf(paused, live), 120) << live;
    }
    for (const char* still : {"FixedUpdate", "Ping", "secondsWait"})
        EXPECT_EQ(CountOf(paused, still), 0) << still;
    EXPECT_EQ(Time::time(), pausedAt);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 121 * kFrame, 1e-4);

    trace.clear();
    Time::setTimeScale(1);
    Frames(30);
    const auto resumed = StepsOf(trace, "p");
    EXPECT_EQ(CountOf(resumed, "Ping"), 1);
    EXPECT_EQ(CountOf(resumed, "secondsWait"), 5);
    EXPECT_EQ(CountOf(resumed, "FixedUpdate"), 25);
}

}  // namespace
}  // namespace hc::test
