/*
 * Checks the timeline component: its clock, its markers and its three ways of ending, which are
 * holding, looping and stopping. Frames advance the clock by 0.125 s, a step that doubles hold
 * exactly, so times can be compared without a tolerance. A small helper component stands for a
 * scene object that pauses a timeline as it is enabled and is later called by a marker.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AnimRig.h"
#include "platform/anim/Timeline.h"

namespace hc::test {
namespace {

class TimelineTest : public AnimFixture {};

// Counts the marker's calls in loads. The reference is tested in OnEnable because a Loader may be
// enabled before a timeline is assigned.
struct Loader : Component {
    Ref<Timeline> timeline;
    int loads = 0;
    void OnEnable() override {
        if (timeline) timeline->Pause();
    }
    void LoadScene() { ++loads; }
};

TEST_F(TimelineTest, PlaysOnAwakeCallsMarkersOnceAndPausesAndStops) {
    Timeline& intro = engine.CreateGameObject("intro").AddComponent<Timeline>();
    intro.duration = 1;
    std::vector<double> seen;
    int halfway = 0, ends = 0;
    intro.AddMarker(0.5, [&] { ++halfway; });
    intro.AddMarker(1.0, [&] { ++ends; });
    intro.onEvaluate = [&](double t) { seen.push_back(t); };
    EXPECT_TRUE(intro.IsPlaying());

    Frames(3);
    EXPECT_DOUBLE_EQ(intro.time, 0.375);
    intro.Pause();
    Frames(4);
    EXPECT_DOUBLE_EQ(intro.time, 0.375);
    EXPECT_EQ(halfway, 0);
    intro.Play();
    // Five frames cover the 0.625 s that are left. The other five sit at the end, where neither
    // the markers nor onEvaluate may run again.
    Frames(10);
    EXPECT_EQ(halfway, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_DOUBLE_EQ(intro.time, 1.0);
    EXPECT_TRUE(intro.IsPlaying()) << "holds at its end";
    EXPECT_EQ(seen.size(), 8u) << "evaluated while it moved: 3 frames, then 5 up to the end";

    intro.Stop();
    EXPECT_FALSE(intro.IsPlaying());
    EXPECT_DOUBLE_EQ(intro.time, 0.0);
}

TEST_F(TimelineTest, PauseFromAnEarlierObjectsEnableStepWinsOverPlayOnAwake) {
    // Enable steps wait until EndBuild, so the loader's reference can still be filled in after its
    // AddComponent. The loader was created first and is enabled first, so its Pause reaches the
    // timeline before that one's own start.
    engine.BeginBuild();
    Loader& loader = engine.CreateGameObject("LevelLoader").AddComponent<Loader>();
    Timeline& intro = engine.CreateGameObject("intro").AddComponent<Timeline>();
    intro.duration = 0.5;
    loader.timeline = &intro;
    intro.AddMarker(0.5, Ref<Loader>(loader), &Loader::LoadScene);
    engine.EndBuild();
    // Six frames are 0.75 s, longer than the timeline, so one that ran in spite of the pause would
    // show.
    Frames(6);
    EXPECT_TRUE(intro.IsPaused());
    EXPECT_DOUBLE_EQ(intro.time, 0.0);

    intro.Play();
    Frames(4);
    EXPECT_EQ(loader.loads, 1) << "the end marker calls the bound operation";
    // The marker holds a Ref, not a plain pointer, so with the loader destroyed the call is
    // dropped without a log entry.
    engine.Destroy(loader);
    intro.Stop();
    intro.Play();
    Frames(6);  // the marker passes again with its target gone
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TimelineTest, LoopWrapsAndNoneStopsAtTheEnd) {
    Timeline& loop = engine.CreateGameObject("loop").AddComponent<Timeline>();
    loop.duration = 0.5;
    loop.wrapMode = TimelineWrapMode::Loop;
    int loopTicks = 0;
    loop.AddMarker(0.25, [&] { ++loopTicks; });
    Timeline& once = engine.CreateGameObject("once").AddComponent<Timeline>();
    once.duration = 0.5;
    once.wrapMode = TimelineWrapMode::None;
    int onceEnds = 0;
    once.AddMarker(0.5, [&] { ++onceEnds; });

    Frames(12);  // 1.5 s: three passes of 0.25
    // The marker is passed at 0.25, 0.75 and 1.25 s. The third pass ends exactly at 1.5 s, which
    // wraps the time to 0.
    EXPECT_EQ(loopTicks, 3);
    EXPECT_DOUBLE_EQ(loop.time, 0.0);
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_EQ(onceEnds, 1);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_DOUBLE_EQ(once.time, 0.0);
}

}  // namespace
}  // namespace hc::test
