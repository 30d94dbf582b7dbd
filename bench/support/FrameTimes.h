#pragma once
// Frame times collected by a benchmark run, and the figures read from them.
#include <chrono>
#include <cstddef>
#include <vector>

namespace hc::bench {

class FrameTimes {
  public:
    void Reserve(std::size_t frames) { ms_.reserve(frames); }
    void Add(double ms) { ms_.push_back(ms); }
    std::size_t Count() const { return ms_.size(); }
    bool Empty() const { return ms_.empty(); }
    double Median() const { return Percentile(50); }
    // Nearest-rank percentile, p in [0, 100]; NaN when empty.
    double Percentile(double p) const;
    double Max() const;
    double Mean() const;

  private:
    std::vector<double> ms_;
};

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Resident memory of this process now, and its peak so far, in megabytes (from /proc/self/status;
// NaN where that cannot be read).
double ResidentMegabytes();
double PeakResidentMegabytes();

}  // namespace hc::bench
