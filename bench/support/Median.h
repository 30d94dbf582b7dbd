#pragma once
// The median of a benchmark's samples (the upper middle one of an even count; 0 when empty).
#include <algorithm>
#include <vector>

namespace hc::bench {

inline double Median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

}  // namespace hc::bench
