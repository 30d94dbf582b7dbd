/*
 * Feeds the profiler made-up phase times and checks the figures it derives from them, with no
 * engine and no waiting. FileFrames files samples through BeginFrame, Add and EndFrame; the tests
 * then read two views, the whole run through RunStats, which may round, and the last frames in the
 * ring through RecentStats, which is exact. Measuring is off at first, so tests that expect
 * figures call SetEnabled(true) before filing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>
#include <sstream>
#include <vector>

#include "platform/core/FrameProfiler.h"

namespace hc::test {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

constexpr int kUpdate = static_cast<int>(FramePhase::Update);

// Files one frame per sample, each spending that long in Update.
template <class Duration>
void FileFrames(FrameProfiler& profiler, const std::vector<Duration>& samples) {
    // Add falls between BeginFrame and EndFrame, which closes the frame and counts it. The
    // durations are passed in, so the Update figures do not depend on the machine's speed.
    for (Duration d : samples) {
        profiler.BeginFrame();
        profiler.Add(FramePhase::Update, d);
        profiler.EndFrame();
    }
}

// 1 .. n ms in a shuffled order.
std::vector<milliseconds> Shuffled(int n) {
    std::vector<milliseconds> samples;
    for (int i = 1; i <= n; ++i) samples.emplace_back(i);
    // The fixed seed repeats the same order in each run with one standard library; the checks in
    // use hold for other orders too.
    std::shuffle(samples.begin(), samples.end(), std::mt19937(7));
    return samples;
}

TEST(FrameProfilerTest, MedianP99AndMaximumOfKnownSamples) {
    const struct {
        int frames, ring;
        // Percentiles take the sample at rank q * n rounded up: for 101 samples 50.5 gives the
        // 51st and 99.99 the 100th. A -1 means the recent figures are not compared, since which
        // 300 samples remain depends on the shuffle.
        double runMedian, runP99, recentMedian, recentP99;
    } cases[] = {
        {100, 300, 50, 99, 50, 99},  // everything fits in the ring
        {101, 300, 51, 100, 51, 100},
        {1000, 300, 500, 990, -1, -1},  // the ring holds the last 300 of a shuffled run
    };
    for (const auto& c : cases) {
        FrameProfiler profiler(c.ring);
        profiler.SetEnabled(true);
        FileFrames(profiler, Shuffled(c.frames));
        ASSERT_EQ(profiler.frames(), static_cast<std::uint64_t>(c.frames));
        const FrameProfiler::Stats run = profiler.RunStats(kUpdate);
        // The run's histogram is within 0.8% of the samples; its maximum is exact.
        EXPECT_NEAR(run.medianMs, c.runMedian, c.runMedian * 0.008) << c.frames;
        EXPECT_NEAR(run.p99Ms, c.runP99, c.runP99 * 0.008) << c.frames;
        EXPECT_EQ(run.maxMs, c.frames) << c.frames;
        EXPECT_EQ(profiler.recentCount(), std::min(c.frames, c.ring));
        if (c.recentMedian < 0) continue;
        const FrameProfiler::Stats recent = profiler.RecentStats(kUpdate);
        EXPECT_EQ(recent.medianMs, c.recentMedian);
        EXPECT_EQ(recent.p99Ms, c.recentP99);
        EXPECT_EQ(recent.maxMs, c.frames);
    }
}

TEST(FrameProfilerTest, TheRingKeepsTheLastFramesAndTheRunKeepsEverything) {
    FrameProfiler profiler(10);
    profiler.SetEnabled(true);
    std::vector<milliseconds> rising;
    for (int i = 1; i <= 100; ++i) rising.emplace_back(i);
    FileFrames(profiler, rising);
    const FrameProfiler::Stats recent = profiler.RecentStats(kUpdate);
    // Ten samples: rank 5 is 95, and 9.9 rounds up to rank 10, which is 100.
    EXPECT_EQ(recent.medianMs, 95);  // of 91 .. 100
    EXPECT_EQ(recent.p99Ms, 100);
    // 0.4 is the histogram's 0.8% of 50.
    EXPECT_NEAR(profiler.RunStats(kUpdate).medianMs, 50, 0.4);
    EXPECT_EQ(profiler.LastMs(kUpdate), 100);
}

TEST(FrameProfilerTest, ShortTimesAreExactAndAPhaseEnteredTwiceAddsUp) {
    FrameProfiler profiler;
    profiler.SetEnabled(true);
    FileFrames(profiler, std::vector<nanoseconds>{nanoseconds(40), nanoseconds(90), nanoseconds(120)});
    // 90 ns is 90e-6 ms; values this small come back without rounding to a histogram step.
    EXPECT_DOUBLE_EQ(profiler.RunStats(kUpdate).medianMs, 90e-6);
    EXPECT_DOUBLE_EQ(profiler.RunStats(kUpdate).p99Ms, 120e-6);

    profiler.BeginFrame();
    profiler.Add(FramePhase::Start, microseconds(300));
    profiler.Add(FramePhase::Start, microseconds(200));
    profiler.EndFrame();
    EXPECT_DOUBLE_EQ(profiler.LastMs(static_cast<int>(FramePhase::Start)), 0.5);
    EXPECT_EQ(profiler.LastMs(kUpdate), 0);  // a phase that did not run counts as 0
    // Input was not entered in the four frames filed, so even its maximum is 0.
    EXPECT_EQ(profiler.RunStats(static_cast<int>(FramePhase::Input)).maxMs, 0);
}

TEST(FrameProfilerTest, OffItMeasuresNothing) {
    FrameProfiler profiler;
    FileFrames(profiler, std::vector<milliseconds>{milliseconds(5)});
    EXPECT_EQ(profiler.frames(), 0u);
    EXPECT_EQ(profiler.RunStats(kUpdate).maxMs, 0);
}

TEST(FrameProfilerTest, TheReportHasALinePerPhaseAndThePeakMemory) {
    FrameProfiler profiler;
    profiler.SetEnabled(true);
    FileFrames(profiler, Shuffled(100));
    std::ostringstream out;
    profiler.PrintReport(out);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // A title, a column heading and the memory line stand around the rows, so row r is at index r
    // + 2.
    ASSERT_EQ(lines.size(), static_cast<size_t>(FrameProfiler::kRows) + 3);
    EXPECT_EQ(lines[0], "profile over 100 frames");
    EXPECT_THAT(lines[1], testing::MatchesRegex("phase +median ms +p99 ms +max ms"));
    EXPECT_THAT(lines[2], testing::MatchesRegex("SceneLoad +0\\.000 +0\\.000 +0\\.000"));
    // The median and p99 come from the run's histogram, so a small spread around 50 and 99 is
    // accepted, while the exact maximum has to read 100.000.
    EXPECT_THAT(lines[2 + kUpdate],
                testing::MatchesRegex("Update +(49\\.[7-9]|50\\.[0-3])[0-9]* +9[89]\\.[0-9]+ +100\\.000"));
    EXPECT_THAT(lines[2 + FrameProfiler::kFrameRow], testing::StartsWith("Frame "));
    EXPECT_THAT(lines.back(), testing::MatchesRegex("peak resident memory [0-9]+\\.[0-9] MB"));
    EXPECT_GT(FrameProfiler::PeakResidentMegabytes(), 0);
}

}  // namespace
}  // namespace hc::test
