#pragma once
// Folds values into a 64-bit fingerprint, so two generated layouts can be compared cheaply
// (the same seed must give the same city on every run).
#include <cstdint>
#include <cstring>

#include "platform/math/Types.h"

namespace hc::fingerprint {

inline void Mix(std::uint64_t& h, std::uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); }

inline void Mix(std::uint64_t& h, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Mix(h, static_cast<std::uint64_t>(bits));
}

inline void Mix(std::uint64_t& h, const Vector3& v) {
    Mix(h, v.x);
    Mix(h, v.y);
    Mix(h, v.z);
}

}  // namespace hc::fingerprint
