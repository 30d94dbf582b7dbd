/*
 * Checks how services hook into the phases of a frame and how the profiler times them. A service
 * adds callbacks by phase and order in RegisterPhases; the engine then runs negative orders before
 * the components' own callbacks and positive ones after. PlacedService makes such callbacks write
 * labels into the fixture's trace, so the order can be read off one frame, while the profiler
 * tests count measured frames and compare phase times with the frame's.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/FramePhase.h"

namespace hc::test {
namespace {

using testing::ElementsAre;

// A service that writes `label` at the given places of the frame.
class PlacedService : public EngineService {
  public:
    struct Place {
        FramePhase phase;
        // Must not be 0, which FramePhases::Add refuses by throwing.
        int order;
        std::string label;
    };
    PlacedService(Trace& trace, std::vector<Place> places) : trace_(&trace), places_(std::move(places)) {}

    void RegisterPhases(FramePhases& phases) override {
        for (const Place& p : places_) {
            // The callback reaches the trace through `this`, so the service has to live as long as
            // frames are run.
            phases.Add(p.phase, p.order,
                       [this, label = p.label](const TimeState&) { trace_->push_back(label); });
        }
    }

  private:
    Trace* trace_;
    std::vector<Place> places_;
};

class FramePhaseTest : public EngineFixture {};

TEST_F(FramePhaseTest, PhasesRunInTheDocumentedOrder) {
    std::vector<std::string> names;
    // Walks the enum values from 0, so a phase added, renamed or moved has to be matched in the
    // list of 18 names below.
    for (int p = 0; p < kFramePhaseCount; ++p) names.emplace_back(PhaseName(static_cast<FramePhase>(p)));
    EXPECT_THAT(names,
                ElementsAre("SceneLoad", "Input", "Start", "PhysicsCallbacks", "PhysicsSimulate", "Contacts",
                            "Update", "Completions", "TimedCalls", "Sequences", "Animation", "LateUpdate",
                            "Draw", "Gui", "AudioSubmit", "EndOfFrame", "Destruction", "Commit"));
}

TEST_F(FramePhaseTest, TheStatedOrderNotTheOrderOfAddingDecides) {
    // Added last to first, and one service serving two phases.
    engine.AddService<PlacedService>(trace, std::vector<PlacedService::Place>{
                                                {FramePhase::Animation, phase_order::kParticles, "particles"},
                                                {FramePhase::Gui, phase_order::kOverlayImage, "overlay"}});
    engine.AddService<PlacedService>(
        trace, std::vector<PlacedService::Place>{
                   {FramePhase::Animation, phase_order::kAnimationUpdate, "animation"}});
    engine.AddService<PlacedService>(
        trace,
        std::vector<PlacedService::Place>{{FramePhase::Animation, phase_order::kNavigationAgents, "agents"},
                                          {FramePhase::Gui, phase_order::kGuiBegin, "gui begin"}});
    engine.AddService<PlacedService>(
        trace, std::vector<PlacedService::Place>{
                   {FramePhase::Animation, phase_order::kPhysicsInterpolation, "poses"},
                   {FramePhase::Animation, phase_order::kPhysicsInterpolation, "poses 2"}});
    Spawn("a");
    // 1/60 + 0.001 = 0.0177 s, below the 0.02 s step.
    Frames(1);  // starts; no fixed step is due in the next frame either
    // Components (order 0) sit between the negative and the positive orders; equal orders keep
    // their registration order.
    EXPECT_THAT(Frame(0.001f), ElementsAre("a.Update", "poses", "poses 2", "agents", "animation", "particles",
                                           "a.LateUpdate", "gui begin", "a.OnGUI", "overlay"));
}

TEST_F(FramePhaseTest, OrderZeroIsTheEnginesOwn) {
    // A bare FramePhases is enough: the order is refused on adding, before a frame runs.
    FramePhases phases;
    EXPECT_THROW(phases.Add(FramePhase::Update, 0, [](const TimeState&) {}), std::invalid_argument);
}

TEST_F(FramePhaseTest, EveryPhaseIsTimedWhenTheProfilerIsOn) {
    Spawn("a");
    Frames(3);
    EXPECT_EQ(engine.profiler().frames(), 0u);  // off by default: nothing measured
    engine.profiler().SetEnabled(true);
    Frames(4);
    EXPECT_EQ(engine.profiler().frames(), 4u);
    // A frame's phases fit inside the frame.
    double phases = 0;
    // The sum may fall short of the frame's own row, because time between phases belongs to no
    // phase.
    for (int row = 0; row < kFramePhaseCount; ++row) phases += engine.profiler().LastMs(row);
    EXPECT_GT(engine.profiler().LastMs(FrameProfiler::kFrameRow), 0);
    EXPECT_LE(phases, engine.profiler().LastMs(FrameProfiler::kFrameRow));
    EXPECT_GT(engine.profiler().LastMs(static_cast<int>(FramePhase::Update)), 0);
}

// A service that switches the profiler on from a hook, as F3 does from the overlay.
class ProfilerSwitch : public EngineService {
  public:
    explicit ProfilerSwitch(Engine& engine) : engine_(engine) {}
    void RegisterPhases(FramePhases& phases) override {
        // Order 10 comes after the components' OnGUI, so most phases of frame 1 have passed by
        // then.
        phases.Add(FramePhase::Gui, 10, [this](const TimeState&) { engine_.profiler().SetEnabled(true); });
    }

  private:
    Engine& engine_;
};

TEST_F(FramePhaseTest, SwitchedOnMidFrameTheProfilerStartsWithTheNextFrame) {
    engine.AddService<ProfilerSwitch>(engine);
    Frames(1);
    EXPECT_EQ(engine.profiler().frames(), 0u);
    // The hook calls SetEnabled(true) again in both frames; a count of 2 shows that this does not
    // reset the figures.
    Frames(2);
    EXPECT_EQ(engine.profiler().frames(), 2u);
    for (int row = 0; row < FrameProfiler::kRows; ++row) {
        // A time measured from a start that was not taken would be huge, so a bound of one second
        // is enough to tell.
        EXPECT_LT(engine.profiler().RunStats(row).maxMs, 1000) << FrameProfiler::RowName(row);
    }
}

}  // namespace
}  // namespace hc::test
