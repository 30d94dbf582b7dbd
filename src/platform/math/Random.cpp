/*
 * One global state of four 32-bit words feeds every number drawn here. Next steps it, Value and
 * the integer Range turn a step into a result, and the float Range and the two shape samplers
 * build on Value. Because all callers share the state, the order and number of draws decide what
 * each one gets, and Seed restarts the sequence by replacing the state whole.
 */
#include "platform/math/Random.h"

#include <array>

namespace hc::Random {

namespace {

// xoshiro128** with splitmix64 seeding: small, fast and the same sequence on every platform.
using State = std::array<std::uint32_t, 4>;

constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The two outputs always differ, since the mixing maps distinct inputs to distinct outputs. At
// most one can be zero, so the state is never all zero, from which the generator could not leave.
constexpr State MakeState(std::uint64_t seed) {
    const std::uint64_t a = SplitMix64(seed);
    const std::uint64_t b = SplitMix64(seed);
    return {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
            static_cast<std::uint32_t>(b >> 32)};
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// Set at compile time, so draws made by other static initialisers already work. Without a call to
// Seed each run gives the same sequence.
constinit State state = MakeState(0x48617262u);

std::uint32_t Next() {
    // The result and t both need state[1] as it was before the mixing below changes it.
    const std::uint32_t result = Rotl(state[1] * 5u, 7) * 9u;
    const std::uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 11);
    return result;
}

}  // namespace

void Seed(std::uint64_t seed) {
    state = MakeState(seed);
}

int Range(int min, int max) {
    if (max <= min) return min;
    // Lemire's multiply-and-reject: unbiased for any span up to 2^32 - 1.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t m = std::uint64_t{Next()} * span;
    // Only a low word below span can be biased, so the costly modulo is mostly skipped. For span 6
    // the threshold is 2^32 mod 6 = 4, and low words 0 to 3 are drawn again.
    if (static_cast<std::uint32_t>(m) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(m) < threshold) m = std::uint64_t{Next()} * span;
    }
    // Summed in 64 bits because the offset alone can exceed the int range when min is very
    // negative.
    return static_cast<int>(min + static_cast<std::int64_t>(m >> 32));
}

float Range(float min, float max) {
    const float v = Value();
    // This form hits both ends exactly; the clamp absorbs rounding in between.
    const float r = (1.0f - v) * min + v * max;
    // The bounds may come reversed: Range(5, 2) yields values from 2 to 5.
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return r < lo ? lo : (r > hi ? hi : r);
}

float Value() {
    // 24 bits fit a float exactly; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

// Points of the cube outside the sphere are thrown away, which keeps the density even. About 52%
// pass, so the number of draws used varies from call to call.
Vector3 InsideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

Vector2 InsideUnitCircle() {
    for (;;) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

}  // namespace hc::Random
