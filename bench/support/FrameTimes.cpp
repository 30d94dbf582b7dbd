/*
 * Turns the collected frame times into a percentile, maximum and mean, each NaN when there are no
 * samples, and reads the process's memory figures from the kernel's status text.
 */
#include "bench/support/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <numeric>
#include <string>

namespace hc::bench {

double FrameTimes::Percentile(double p) const {
    if (ms_.empty()) return std::numeric_limits<double>::quiet_NaN();
    // Sorts a copy, so the samples keep the order they were added in.
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    // For 4 samples and p = 50 the rank is 2, the lower middle one; p = 0 gives rank 0, which the
    // clamp lifts to 1.
    const double rank = std::ceil(p / 100.0 * static_cast<double>(sorted.size()));
    const std::size_t index =
        static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(sorted.size())));
    return sorted[index - 1];
}

double FrameTimes::Max() const {
    if (ms_.empty()) return std::numeric_limits<double>::quiet_NaN();
    return *std::max_element(ms_.begin(), ms_.end());
}

double FrameTimes::Mean() const {
    if (ms_.empty()) return std::numeric_limits<double>::quiet_NaN();
    return std::accumulate(ms_.begin(), ms_.end(), 0.0) / static_cast<double>(ms_.size());
}

namespace {
// A "Vm...:  1234 kB" line of /proc/self/status.
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Matches the key only at the line's start; stod skips the blanks and stops before "kB".
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    }
    return std::numeric_limits<double>::quiet_NaN();
}
}  // namespace

double ResidentMegabytes() {
    return StatusMegabytes("VmRSS");
}

double PeakResidentMegabytes() {
    return StatusMegabytes("VmHWM");
}

}  // namespace hc::bench
