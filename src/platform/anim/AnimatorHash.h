#pragma once
// Stable 32-bit hash of a state name or "Layer.State" path (FNV-1a), for fast state checks.
#include <cstdint>
#include <string_view>

namespace hc {

constexpr int AnimatorHash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace hc
