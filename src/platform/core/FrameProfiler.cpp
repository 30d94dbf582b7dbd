/*
 * Collects the time of each phase per frame and turns it into medians, 99th percentiles and
 * maxima. BeginFrame clears the running totals, Add sums into them, and EndFrame files them in
 * both the ring and the histograms. The frame count picks the ring slot and is also the sample
 * count behind the run's ranks. RunStats reads the histograms and RecentStats the ring, so only
 * the latter is exact for percentiles.
 */
#include "platform/core/FrameProfiler.h"

#include <sys/resource.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <utility>

namespace hc {

namespace {

constexpr double kNsPerMs = 1e6;

// Nearest rank: the ceil(p * n)-th smallest of n, 1-based.
std::uint64_t RankOf(double p, std::uint64_t n) {
    // The small subtraction stops a product that rounding pushed just over a whole number from
    // moving up a rank: p = 0.99 with n = 300 gives 297. The clamp needs n of at least 1, so
    // callers return early when there are no frames.
    const auto rank = static_cast<std::uint64_t>(std::ceil(p * static_cast<double>(n) - 1e-9));
    return std::clamp<std::uint64_t>(rank, 1, n);
}

}  // namespace

std::string_view FrameProfiler::RowName(int row) {
    return row == kFrameRow ? std::string_view("Frame") : PhaseName(static_cast<FramePhase>(row));
}

FrameProfiler::FrameProfiler(int recentFrames) : capacity_(std::max(recentFrames, 1)) {}

void FrameProfiler::SetEnabled(bool on) {
    // Storage is allocated once and kept when switched off, so switching on again continues the
    // same run.
    if (on && ring_.empty()) {
        ring_.assign(static_cast<size_t>(capacity_) * kRows, 0);
        histogram_.assign(static_cast<size_t>(kRows) * kBuckets, 0);
        scratch_.reserve(static_cast<size_t>(capacity_));
    }
    enabled_ = on;
}

// Larger times keep their top seven bits, a value from 64 to 127, and the shift selects the group
// of 64 buckets. For 1000 ns the exponent is 9 and the shift 3, so the bucket is 3 * 64 + 125 =
// 317.
int FrameProfiler::BucketOf(std::uint64_t ns) {
    if (ns < 2 * kSubBuckets) return static_cast<int>(ns);
    const int exponent = std::bit_width(ns) - 1;  // at least 7
    const int shift = exponent - 6;
    const int bucket = shift * kSubBuckets + static_cast<int>(ns >> shift);
    // Times beyond the range are counted in the last bucket.
    return std::min(bucket, kBuckets - 1);
}

// Inverts BucketOf: bucket 317 gives shift 3 and mantissa 125, so it covers 1000 to 1007 ns and
// its middle is 1003.5.
double FrameProfiler::BucketMidNs(int bucket) {
    const int shift = std::max(0, bucket / kSubBuckets - 1);
    const std::uint64_t mantissa = static_cast<std::uint64_t>(bucket - shift * kSubBuckets);
    const double width = static_cast<double>(std::uint64_t{1} << shift);
    return static_cast<double>(mantissa << shift) + (width - 1) / 2;
}

void FrameProfiler::BeginFrame() {
    frameOpen_ = enabled_;
    if (!enabled_) return;
    // Also discards whatever timers added after the profiler was switched on in mid-frame.
    std::fill(std::begin(current_), std::end(current_), 0);
    frameStart_ = std::chrono::steady_clock::now();
}

void FrameProfiler::Add(FramePhase phase, std::chrono::steady_clock::duration spent) {
    current_[static_cast<int>(phase)] +=
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count());
}

void FrameProfiler::EndFrame() {
    // The exchange closes the frame in either case, so a frame switched off halfway is dropped and
    // a repeated EndFrame files nothing.
    if (!std::exchange(frameOpen_, false) || !enabled_) return;
    current_[kFrameRow] = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - frameStart_)
            .count());
    std::uint64_t* slot =
        &ring_[static_cast<size_t>(frames_ % static_cast<std::uint64_t>(capacity_)) * kRows];
    for (int row = 0; row < kRows; ++row) {
        const std::uint64_t ns = current_[row];
        slot[row] = ns;
        ++histogram_[static_cast<size_t>(row) * kBuckets + static_cast<size_t>(BucketOf(ns))];
        maxNs_[row] = std::max(maxNs_[row], ns);
    }
    ++frames_;
}

int FrameProfiler::recentCount() const {
    return static_cast<int>(std::min<std::uint64_t>(frames_, static_cast<std::uint64_t>(capacity_)));
}

double FrameProfiler::LastMs(int row) const {
    if (frames_ == 0) return 0;
    const std::uint64_t last = (frames_ - 1) % static_cast<std::uint64_t>(capacity_);
    return static_cast<double>(ring_[static_cast<size_t>(last) * kRows + static_cast<size_t>(row)]) /
           kNsPerMs;
}

FrameProfiler::Stats FrameProfiler::RunStats(int row) const {
    Stats stats;
    if (frames_ == 0) return stats;
    const std::uint32_t* counts = &histogram_[static_cast<size_t>(row) * kBuckets];
    const std::uint64_t medianRank = RankOf(0.5, frames_), p99Rank = RankOf(0.99, frames_);
    const double maxNs = static_cast<double>(maxNs_[row]);
    std::uint64_t seen = 0;
    bool medianFound = false;
    for (int b = 0; b < kBuckets; ++b) {
        seen += counts[b];
        if (!medianFound && seen >= medianRank) {
            // A bucket's middle can lie above the largest sample, hence the cap: a lone 1000 ns
            // frame would otherwise read 1003.5.
            stats.medianMs = std::min(BucketMidNs(b), maxNs) / kNsPerMs;
            medianFound = true;
        }
        // The p99 rank is never below the median rank, so the median is already set when the loop
        // stops here.
        if (seen >= p99Rank) {
            stats.p99Ms = std::min(BucketMidNs(b), maxNs) / kNsPerMs;
            break;
        }
    }
    stats.maxMs = maxNs / kNsPerMs;
    return stats;
}

FrameProfiler::Stats FrameProfiler::RecentStats(int row) const {
    Stats stats;
    const int n = recentCount();
    if (n == 0) return stats;
    scratch_.clear();
    // Until the ring wraps, its first n slots are the filled ones; afterwards all are. Slot order
    // is not frame order, which ranks ignore.
    for (int i = 0; i < n; ++i)
        scratch_.push_back(ring_[static_cast<size_t>(i) * kRows + static_cast<size_t>(row)]);
    auto at = [&](double p) {
        auto nth =
            scratch_.begin() + static_cast<std::ptrdiff_t>(RankOf(p, static_cast<std::uint64_t>(n)) - 1);
        // This reorders the samples but loses none, so the next percentile and the maximum can use
        // the same buffer.
        std::nth_element(scratch_.begin(), nth, scratch_.end());
        return static_cast<double>(*nth) / kNsPerMs;
    };
    stats.medianMs = at(0.5);
    stats.p99Ms = at(0.99);
    stats.maxMs = static_cast<double>(*std::max_element(scratch_.begin(), scratch_.end())) / kNsPerMs;
    return stats;
}

void FrameProfiler::PrintReport(std::ostream& out) const {
    char line[160];
    std::snprintf(line, sizeof line, "profile over %llu frames\n%-18s %10s %10s %10s\n",
                  static_cast<unsigned long long>(frames_), "phase", "median ms", "p99 ms", "max ms");
    out << line;
    for (int row = 0; row < kRows; ++row) {
        const Stats s = RunStats(row);
        // The copy guarantees the terminating null that %s needs and a string_view does not
        // promise.
        const std::string name(RowName(row));
        std::snprintf(line, sizeof line, "%-18s %10.3f %10.3f %10.3f\n", name.c_str(), s.medianMs, s.p99Ms,
                      s.maxMs);
        out << line;
    }
    std::snprintf(line, sizeof line, "peak resident memory %.1f MB\n", PeakResidentMegabytes());
    out << line;
}

double FrameProfiler::PeakResidentMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace hc
