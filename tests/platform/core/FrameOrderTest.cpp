/*
 * Checks when things happen inside a frame: the sequence of phases and callbacks, how many physics
 * steps a frame time yields, and how soon a component made in the middle of a frame joins in.
 * Probes write their callbacks into a trace, and hooks on them start timers, destroy or create at
 * a chosen step. The first test compares whole frames entry by entry, the second counts
 * FixedUpdate calls against a table, and the third compares positions in the trace.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFixture.h"
#include "TraceService.h"
#include "platform/core/Time.h"

namespace hc::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class FrameOrderTest : public EngineFixture {};

TEST_F(FrameOrderTest, EveryStepOfAFrameRunsInItsPlace) {
    engine.AddService<TraceService>(trace);
    Probe& a = Spawn("a");
    Probe& b = Spawn("b");
    a.hook = [&](Probe& self, std::string_view step) {
        if (step == "Start") {
            // The three come due at different points: Ping 0.02 s later, in the TimedCalls of
            // frame 2; "Sequence" also from frame 2 on; "EndOfFrame" already at the end of frame
            // 1.
            self.Invoke(&Probe::Ping, 0.02f);
            self.StartCoroutine(EveryFrame(self, "Sequence"));
            self.StartCoroutine(EveryEndOfFrame(self, "EndOfFrame"));
        }
        if (step == "Update" && Time::frameCount() == 2) engine.Destroy(b.gameObject());
    };
    EXPECT_THAT(trace, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));

    // dt equals the fixed step: exactly one physics step per frame.
    EXPECT_THAT(Frame(0.02f),
                ElementsAre("Input", "Start", "a.Start", "b.Start", "PhysicsCallbacks", "a.FixedUpdate",
                            "b.FixedUpdate", "PhysicsSimulate", "Contacts", "Update", "a.Update", "b.Update",
                            "Completions", "TimedCalls", "Sequences", "Animation", "LateUpdate",
                            "a.LateUpdate", "b.LateUpdate", "Draw", "Gui", "a.OnGUI", "b.OnGUI",
                            "AudioSubmit", "EndOfFrame", "a.EndOfFrame", "Destruction", "Commit"));
    // a destroys b in its Update: b gets nothing more until its removal at the very end.
    EXPECT_THAT(Frame(0.02f),
                ElementsAre("Input", "Start", "PhysicsCallbacks", "a.FixedUpdate", "b.FixedUpdate",
                            "PhysicsSimulate", "Contacts", "Update", "a.Update", "Completions", "TimedCalls",
                            "a.Ping", "Sequences", "a.Sequence", "Animation", "LateUpdate", "a.LateUpdate",
                            "Draw", "Gui", "a.OnGUI", "AudioSubmit", "EndOfFrame", "a.EndOfFrame",
                            "Destruction", "b.OnDisable", "b.OnDestroy", "Commit"));
}

TEST(FixedStepTest, StepsAccumulateScaledFrameTime) {
    const struct {
        float dt;
        float timeScale;
        // FixedUpdate calls expected in frames 1, 2 and so on. At dt 0.05, frame 1 makes 2 steps
        // and keeps 0.01, so frame 2 has 0.06 and makes 3. At 1/60, six frames make 0.1 s, or 5
        // steps with nothing left, so frame 7 falls short again as frame 1 did.
        std::vector<int> stepsPerFrame;
    } cases[] = {
        {1.0f / 60, 1, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
        {0.02f, 1, {1, 1, 1, 1}},
        {0.05f, 1, {2, 3, 2, 3}},
        {0.02f, 0.5f, {0, 1, 0, 1}},
        {0.05f, 0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Trace steps;  // outlives the engine, whose teardown still writes into it
        // A new engine per case starts with no left-over time, which the first count of each row
        // relies on.
        Engine local;
        Probe& p = local.CreateGameObject("p").AddComponent<Probe>(steps, "p");
        int fixedSteps = 0;
        float fixedDelta = 0, frameDelta = 0;
        p.hook = [&](Probe&, std::string_view step) {
            if (step == "FixedUpdate") {
                ++fixedSteps;
                fixedDelta = Time::deltaTime();
            }
            if (step == "Update") frameDelta = Time::deltaTime();
        };
        local.time().timeScale = c.timeScale;
        std::vector<int> counted;
        for (size_t f = 0; f < c.stepsPerFrame.size(); ++f) {
            fixedSteps = 0;
            local.RunFrame(c.dt);
            counted.push_back(fixedSteps);
        }
        EXPECT_THAT(counted, ElementsAreArray(c.stepsPerFrame)) << "dt " << c.dt << " scale " << c.timeScale;
        // Inside a physics step the frame time reads as the fixed step.
        if (c.timeScale > 0) {
            EXPECT_FLOAT_EQ(fixedDelta, 0.02f);
        }
        EXPECT_FLOAT_EQ(frameDelta, c.dt * c.timeScale);
    }
}

TEST(MidFrameCreationTest, ComponentsCreatedInAnyStepStartBeforeTheirFirstStep) {
    // Created inside each kind of step: creation steps at once, the start step before any
    // physics, per-frame or late step of the new component.
    const char* hosts[] = {"Start", "FixedUpdate", "Update", "Ping", "LateUpdate", "OnGUI"};
    for (const char* where : hosts) {
        Trace t;
        Engine local;
        Probe& host = local.CreateGameObject("host").AddComponent<Probe>(t, "host");
        host.hook = [&](Probe& self, std::string_view step) {
            // With no delay Ping runs in frame 1, which the "Ping" case needs because the hook
            // creates x in frame 1 alone.
            if (step == "Start") self.Invoke(&Probe::Ping, 0.0f);
            if (step == where && Time::frameCount() == 1) {
                local.CreateGameObject("x").AddComponent<Probe>(t, "x");
                self.Note("created");
            }
        };
        // 0.02 s gives frame 1 its FixedUpdate; the later frames give an x made in LateUpdate or
        // OnGUI the steps it was too late for.
        for (int i = 0; i < 3; ++i) local.RunFrame(0.02f);
        // Index of the first match, or t.size() when there is none. A lost x.Start would thus pass
        // the check against `created`, but fail the loop below, where no index can exceed
        // t.size().
        auto at = [&](const std::string& entry) { return std::find(t.begin(), t.end(), entry) - t.begin(); };
        const auto created = at("host.created");
        ASSERT_LT(created, static_cast<long>(t.size())) << where;
        EXPECT_LT(at("x.Awake"), at("x.OnEnable")) << where;
        EXPECT_LT(at("x.OnEnable"), created) << where;
        EXPECT_GT(at("x.Start"), created) << where;
        for (const char* step : {"FixedUpdate", "Update", "LateUpdate", "OnGUI"}) {
            const auto first = at(std::string("x.") + step);
            EXPECT_LT(first, static_cast<long>(t.size())) << where << ": x never ran " << step;
            EXPECT_GT(first, at("x.Start")) << where << ": " << step << " before Start";
        }
    }
}

}  // namespace
}  // namespace hc::test
