/*
 * Checks when sequences started on a component resume and what ends them. Each test starts
 * coroutines on spawned probes, runs a known number of frames, and compares the trace, the
 * recorded frame numbers or the log with exact counts. The waits covered are for the next frame,
 * for scaled seconds, for a condition and for the end of the frame. Deactivating, destroying or
 * throwing ends a sequence, while disabling its component doesn't.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "EngineFixture.h"
#include "platform/core/Time.h"

namespace hc::test {
namespace {

using testing::ElementsAre;

class SequenceTest : public EngineFixture {};

// Waits `seconds` `times` times, writing the frame of each resumption.
Task WaitRepeatedly(std::vector<std::uint64_t>& frames, float seconds, int times) {
    // The coroutine keeps only a reference to `frames`, so the caller's vector must outlive the
    // last resumption.
    for (int i = 0; i < times; ++i) {
        co_await WaitForSeconds(seconds);
        frames.push_back(Time::frameCount());
    }
}

TEST_F(SequenceTest, RunsToItsFirstWaitInsideTheStartingCall) {
    Probe& p = Spawn("p");
    // What the sequence needs is passed as a parameter, which the coroutine keeps across waits.
    // Captures would live in the lambda object instead and be lost with it.
    auto sequence = [](Probe& probe) -> Task {
        probe.Note("first step");
        co_await WaitForNextFrame();
        probe.Note("second step");
    };
    EXPECT_TRUE(p.StartCoroutine(sequence(p)));
    // No frame has run yet, so this entry can only come from inside StartCoroutine.
    EXPECT_EQ(trace.back(), "p.first step");
    Frames(3);
    EXPECT_THAT(StepsOf(trace, "p"), testing::Contains("second step").Times(1));

    GameObject& off = engine.CreateGameObject("off");
    off.SetActive(false);
    Probe& q = off.AddComponent<Probe>(trace, "q");
    // On an inactive object the start is refused before the first step, so "first step" isn't
    // written either.
    EXPECT_FALSE(q.StartCoroutine(sequence(q)));
    EXPECT_THAT(StepsOf(trace, "q"), testing::IsEmpty());
}

TEST_F(SequenceTest, WaitForSecondsResumesInTheFirstFrameTheScaledTimeIsReached) {
    // At 60 frames per second; a wait never resumes twice in one frame, so a wait shorter
    // than a frame lasts exactly one frame.
    const struct {
        float seconds;
        // The wait in frames, rounded up, and at least one: 0.06 s is 3.6 frames at 60 per second,
        // so it takes 4.
        std::uint64_t framesPerWait;
    } cases[] = {{0, 1}, {0.01f, 1}, {0.06f, 4}, {0.2f, 12}, {1, 60}};
    for (const auto& c : cases) {
        std::vector<std::uint64_t> frames;
        // The frame count runs on from case to case, so the expected frames are relative to this
        // start.
        const std::uint64_t begin = Time::frameCount();
        Spawn("p").StartCoroutine(WaitRepeatedly(frames, c.seconds, 3));
        // Three waits need three times framesPerWait. The extra share would show a resumption too
        // many, and the sequence is over before `frames` goes out of scope.
        Frames(static_cast<int>(4 * c.framesPerWait));
        // Each wait counts from the frame in which it began. At 0.06 s the resumptions come 4, 8
        // and 12 frames after the start, whereas 0.18 s in one go would take only 11.
        EXPECT_THAT(frames, ElementsAre(begin + c.framesPerWait, begin + 2 * c.framesPerWait,
                                        begin + 3 * c.framesPerWait))
            << c.seconds << " s";
    }
}

TEST_F(SequenceTest, WaitForSecondsCountsScaledTime) {
    std::vector<std::uint64_t> frames;
    Spawn("p").StartCoroutine(WaitRepeatedly(frames, 1, 1));
    // The wait has already begun at full speed, so it must follow the scale as it changes and not
    // fix its end when it starts.
    Time::setTimeScale(0.5f);
    Frames(200);
    // One second of game time at half speed is 120 frames, not 60.
    EXPECT_THAT(frames, ElementsAre(120u));
}

TEST_F(SequenceTest, WaitUntilIsCheckedFromTheNextFrameAndResumesWhenItHolds) {
    int checks = 0;
    bool open = false;
    std::uint64_t resumedIn = 0;
    auto sequence = [](int& checks, bool& open, std::uint64_t& resumedIn) -> Task {
        co_await WaitUntil([&] {
            ++checks;
            return open;
        });
        resumedIn = Time::frameCount();
    };
    Spawn("p").StartCoroutine(sequence(checks, open, resumedIn));
    EXPECT_EQ(checks, 0);
    Frames(5);
    EXPECT_EQ(checks, 5);
    EXPECT_EQ(resumedIn, 0u);
    open = true;
    Frames(3);
    // The condition is false in frames 1 to 5 and holds at the check in frame 6. The count then
    // stays at 6 although frames 7 and 8 also run.
    EXPECT_EQ(resumedIn, 6u);
    EXPECT_EQ(checks, 6);
}

TEST_F(SequenceTest, EndOfFrameWaitResumesOncePerFrameAfterTheGuiPass) {
    Probe& p = Spawn("p");
    p.StartCoroutine(EveryEndOfFrame(p, "end"));
    Frames(3);
    const auto steps = StepsOf(trace, "p");
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "end"), 3);
    // The probe also writes its OnGUI step in the frame, so being last shows that the wait resumes
    // after it.
    EXPECT_EQ(steps.back(), "end");
}

TEST_F(SequenceTest, SequenceStopsWithItsObjectOrComponentAfterTheCurrentStep) {
    const struct {
        const char* label;
        std::function<void(Engine&, Probe&)> act;
        bool keepsRunning;
    } cases[] = {
        {"deactivate", [](Engine&, Probe& p) { p.gameObject().SetActive(false); }, false},
        {"destroy component", [](Engine& e, Probe& p) { e.Destroy(p); }, false},
        {"destroy object", [](Engine& e, Probe& p) { e.Destroy(p.gameObject()); }, false},
        {"disable component", [](Engine&, Probe& p) { p.SetEnabled(false); }, true},
    };
    // `act` is taken by value, so the coroutine holds its own copy until it is called, one frame
    // after the start.
    auto sequence = [](Engine& e, Probe& p, std::function<void(Engine&, Probe&)> act) -> Task {
        co_await WaitForNextFrame();
        p.Note("before");
        // May switch off or destroy the object whose sequence is running. The step must still go
        // on to its next wait, which "after" proves.
        act(e, p);
        p.Note("after");
        for (;;) {
            co_await WaitForNextFrame();
            p.Note("later");
        }
    };
    for (const auto& c : cases) {
        Probe& p = Spawn(c.label);
        p.StartCoroutine(sequence(engine, p, c.act));
    }
    // Frame 1 writes "before" and "after"; frames 2 to 4 can each write "later", hence 3 for the
    // sequence that keeps running and 0 for the others.
    Frames(4);
    for (const auto& c : cases) {
        const auto steps = StepsOf(trace, c.label);
        const auto later = std::count(steps.begin(), steps.end(), "later");
        EXPECT_THAT(steps, testing::IsSupersetOf({"before", "after"})) << c.label;
        EXPECT_EQ(later, c.keepsRunning ? 3 : 0) << c.label;
    }
}

TEST_F(SequenceTest, StoppedByDeactivationFromOutsideAndNotRestartedBySwitchingOn) {
    Probe& p = Spawn("p");
    p.StartCoroutine(EveryFrame(p, "tick"));
    Frames(2);
    p.gameObject().SetActive(false);
    Frames(2);
    // Two ticks were written before the switch-off. A sequence that came back to life here would
    // add two more and make four.
    p.gameObject().SetActive(true);
    Frames(2);
    const auto steps = StepsOf(trace, "p");
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "tick"), 2);
}

TEST_F(SequenceTest, FailureInAStepEndsOnlyThatSequence) {
    Probe& p = Spawn("p");
    auto failing = [](Probe& probe) -> Task {
        co_await WaitForNextFrame();
        probe.Note("failing step");
        throw std::runtime_error("more-games document is malformed");
    };
    auto failingCheck = [](Probe& probe) -> Task {
        // The return type is spelled out because a body that only throws would be deduced as void,
        // which can't serve as a condition.
        co_await WaitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
        probe.Note("never");
    };
    p.StartCoroutine(failing(p));
    p.StartCoroutine(failingCheck(p));
    p.StartCoroutine(EveryFrame(p, "tick"));
    Frames(4);
    const auto steps = StepsOf(trace, "p");
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "failing step"), 1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "never"), 0);
    // Four ticks and four Updates in four frames show that neither exception cut a frame short or
    // stopped the component's other work.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "tick"), 4);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "Update"), 4);
    // Each failure is logged once with the exception's text, and nothing else is logged. The order
    // of the two is left open.
    EXPECT_THAT(log.Entries(),
                testing::UnorderedElementsAre(LogEntry{LogLevel::Error, "more-games document is malformed"},
                                              LogEntry{LogLevel::Error, "bad condition"}));
}

}  // namespace
}  // namespace hc::test
