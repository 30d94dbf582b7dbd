#pragma once
// Time spent in each frame phase, frame by frame.
//
// A PhaseTimer adds the steady-clock time of its scope to its phase's total for the current
// frame (a phase entered several times in a frame, like the start callbacks or the fixed steps,
// adds up). EndFrame files the frame: every phase's total, and the whole frame, go into
//  - a ring of the last `recentFrames` frames, exact, for the live view (F3), and
//  - one histogram per phase over the whole run, for the report at exit. Its buckets are exact
//    below 128 ns and 1/64 of a power of two wide above, so a median or p99 read from it is
//    within 0.8% of the true sample; the maximum is kept exactly.
// Percentiles use the nearest rank: the p-th percentile of n samples is the ceil(p * n)-th
// smallest. Frames where a phase did not run count as 0 for it.
//
// Nothing is measured or allocated until SetEnabled(true); after that a frame costs two clock
// reads per phase and no allocation.
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

#include "platform/core/FramePhase.h"

namespace hc {

class FrameProfiler {
  public:
    // One row per phase, then the whole frame.
    static constexpr int kRows = kFramePhaseCount + 1;
    static constexpr int kFrameRow = kFramePhaseCount;
    static std::string_view RowName(int row);

    struct Stats {
        double medianMs = 0, p99Ms = 0, maxMs = 0;
    };

    explicit FrameProfiler(int recentFrames = 300);

    void SetEnabled(bool on);
    bool enabled() const { return enabled_; }

    // The engine brackets each frame with these; a frame is filed only if the profiler was on
    // when it began (switched on mid-frame, it starts with the next one).
    void BeginFrame();
    void EndFrame();
    void Add(FramePhase phase, std::chrono::steady_clock::duration spent);

    // Filed frames: over the whole run, and in the ring.
    std::uint64_t frames() const { return frames_; }
    int recentCount() const;
    Stats RunStats(int row) const;
    Stats RecentStats(int row) const;
    // The last filed frame's time of a row.
    double LastMs(int row) const;

    // The report at exit: a line per row with its median, p99 and maximum over the run, then the
    // peak resident memory of the process.
    void PrintReport(std::ostream& out) const;
    // Peak resident set size of this process so far, in megabytes (0 where unknown).
    static double PeakResidentMegabytes();

  private:
    static constexpr int kSubBuckets = 64;
    static constexpr int kBuckets = 128 + kSubBuckets * 36;  // up to 2^42 ns, over an hour a frame
    static int BucketOf(std::uint64_t ns);
    static double BucketMidNs(int bucket);

    bool enabled_ = false;
    bool frameOpen_ = false;
    int capacity_;
    std::chrono::steady_clock::time_point frameStart_;
    std::uint64_t current_[kRows] = {};  // this frame's totals, ns
    std::uint64_t frames_ = 0;
    std::vector<std::uint64_t> ring_;       // capacity_ frames x kRows, ns
    std::vector<std::uint32_t> histogram_;  // kRows x kBuckets
    std::uint64_t maxNs_[kRows] = {};
    mutable std::vector<std::uint64_t> scratch_;
};

// Adds the time of its scope to a phase, when the profiler was on as the scope began.
class PhaseTimer {
  public:
    PhaseTimer(FrameProfiler& profiler, FramePhase phase)
        : profiler_(profiler), phase_(phase), on_(profiler.enabled()) {
        if (on_) start_ = std::chrono::steady_clock::now();
    }
    ~PhaseTimer() {
        if (on_) profiler_.Add(phase_, std::chrono::steady_clock::now() - start_);
    }
    PhaseTimer(const PhaseTimer&) = delete;
    PhaseTimer& operator=(const PhaseTimer&) = delete;

  private:
    FrameProfiler& profiler_;
    FramePhase phase_;
    bool on_;
    std::chrono::steady_clock::time_point start_{};
};

}  // namespace hc
