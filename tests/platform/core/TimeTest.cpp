/*
 * Checks how real frame time becomes game time and fixed steps: a frame is capped, then scaled,
 * then limited by the number of fixed steps it may run. Probes record their steps in a trace, and
 * the tests count those steps per frame or per stretch of frames. The expected counts follow from
 * a fixed step of 0.02 s and the frame length.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "EngineFixture.h"
#include "platform/core/Time.h"

namespace hc::test {
namespace {

class TimeTest : public EngineFixture {};

// The name is taken by value because the coroutine keeps its own copy across suspensions; a
// reference to the caller's temporary string would dangle. The probe is held by reference and has
// to outlive the coroutine.
Task EverySeconds(Probe& probe, std::string name, float seconds) {
    for (;;) {
        co_await WaitForSeconds(seconds);
        probe.Note(name);
    }
}

// Compares whole names, so counting "Update" does not pick up "FixedUpdate" or "LateUpdate".
long CountOf(const Trace& steps, const char* step) {
    return std::count(steps.begin(), steps.end(), step);
}

TEST_F(TimeTest, FrameTimeIsCappedThenScaled) {
    // 0.333 s holds 16 whole steps of 0.02 s, which fit under 20.
    engine.time().maxFixedStepsPerFrame = 20;  // the step cap alone would cut this frame shorter
    Frames(1, 1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.333f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.333f);
    Time::setTimeScale(0.5f);
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // Scaled time is 0.333 + 0.05, while unscaled time is 0.333 + 0.1.
    EXPECT_FLOAT_EQ(Time::time(), 0.383f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.433f);
    EXPECT_EQ(Time::frameCount(), 2u);
}

TEST_F(TimeTest, AFrameRunsAtMostTheStepCapAndGameTimeSlowsInstead) {
    // Frames owing more steps than the cap: slow frames, a sped-up clock, both.
    const struct {
        float dt, timeScale;
        int cap;
    } cases[] = {{0.333f, 1, 8}, {kFrame, 10, 8}, {0.333f, 10, 8}, {0.1f, 1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " scale " << c.timeScale << " cap " << c.cap);
        Trace steps;
        Engine local;
        int fixedSteps = 0;
        Probe& p = local.CreateGameObject("p").AddComponent<Probe>(steps, "p");
        p.hook = [&](Probe&, std::string_view step) { fixedSteps += step == "FixedUpdate" ? 1 : 0; };
        // Cases with a cap of 8 leave the setting alone and so pin the default as well.
        if (c.cap != 8) local.time().maxFixedStepsPerFrame = c.cap;
        local.RunFrame(0.01f);  // half a step owed before the slow frames
        local.time().timeScale = c.timeScale;
        for (int frame = 0; frame < 3; ++frame) {
            fixedSteps = 0;
            const double before = local.time().time;
            local.RunFrame(c.dt);
            EXPECT_EQ(fixedSteps, c.cap);
            // Game time moved on by what was simulated; less than a step stays owed.
            const double owed = local.time().time - local.time().fixedTime;
            EXPECT_GE(owed, -1e-6);
            EXPECT_LT(owed, 0.02);
            EXPECT_NEAR(local.time().deltaTime, local.time().time - before, 1e-6);
            // The frame simulates cap * 0.02 s, and the owed remainder can grow by less than one
            // step. With a cap of 8 that keeps deltaTime below 0.18 s.
            EXPECT_LT(local.time().deltaTime, (c.cap + 1) * 0.02f);
        }
        // The dropped backlog is gone: a normal frame runs one step.
        local.time().timeScale = 1;
        fixedSteps = 0;
        local.RunFrame(0.02f);
        EXPECT_EQ(fixedSteps, 1);
    }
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
    // Exact equality is meant: a paused frame adds nothing at all to game time.
    EXPECT_EQ(Time::time(), pausedAt);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 121 * kFrame, 1e-4);

    trace.clear();
    Time::setTimeScale(1);
    Frames(30);
    const auto resumed = StepsOf(trace, "p");
    // Game time goes on from frame 1 to 31/60 s, about 0.517 s, so the call due at 0.5 s runs
    // once.
    EXPECT_EQ(CountOf(resumed, "Ping"), 1);
    // Each 0.1 s wait takes six frames, which fits five times into the 31 unpaused frames.
    EXPECT_EQ(CountOf(resumed, "secondsWait"), 5);
    // 31/60 s holds 25 whole steps of 0.02 s, and the single frame before the pause was too short
    // for one.
    EXPECT_EQ(CountOf(resumed, "FixedUpdate"), 25);
}

}  // namespace
}  // namespace hc::test
