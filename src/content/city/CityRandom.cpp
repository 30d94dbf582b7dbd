/*
 * Each draw advances one 64-bit state through Next(), so adding, removing or reordering draws
 * changes everything generated after them.
 */
#include "content/city/CityRandom.h"

namespace hc {

std::uint64_t CityRandom::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float CityRandom::Value() {
    // 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never rounds up
    // to 1.
    return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
}

float CityRandom::Range(float min, float max) {
    return min + (max - min) * Value();
}

int CityRandom::Range(int min, int max) {
    // An empty range returns without a draw, leaving the sequence where it was.
    if (max <= min) return min;
    return min + static_cast<int>(Next() % static_cast<std::uint64_t>(max - min));
}

}  // namespace hc
