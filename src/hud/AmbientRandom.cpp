/*
 * Draws every value from one private generator, so each call moves the sequence on for all later
 * callers.
 */
#include "hud/AmbientRandom.h"

#include <random>

namespace hc::AmbientRandom {

namespace {
std::mt19937_64& Stream() {
    static std::mt19937_64 stream(0x5eedc10dULL);
    return stream;
}
}  // namespace

void Seed(std::uint64_t seed) {
    Stream().seed(seed);
}

int Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 6) gives 0 to 5.
    return std::uniform_int_distribution<int>(min, max - 1)(Stream());
}

float Range(float min, float max) {
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min)) return min;
    const double unit = static_cast<double>(Stream()() >> 11) * (1.0 / 9007199254740991.0);  // [0, 1]
    return min + static_cast<float>(unit) * (max - min);
}

float Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace hc::AmbientRandom
