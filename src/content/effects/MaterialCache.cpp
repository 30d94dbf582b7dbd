/*
 * Keeps one material for each rounded colour and kind in a map that lives as long as the program.
 * Callers share the returned material, so changing it changes every user.
 */
#include "content/effects/MaterialCache.h"

#include <cmath>
#include <cstdint>
#include <map>

namespace hc {

namespace {
std::uint64_t Key(Color c, int kind) {
    // Channels round to steps of 1/255: 0.5 becomes 128, and colours that round alike share the
    // material made first.
    auto q = [](float v) { return static_cast<std::uint64_t>(std::lround(v * 255.0f)) & 0xFF; };
    // The four channels fill bits 0 to 31 and the kind starts at bit 32, so they cannot overlap.
    return q(c.r) | q(c.g) << 8 | q(c.b) << 16 | q(c.a) << 24 | static_cast<std::uint64_t>(kind) << 32;
}

std::shared_ptr<Material> Cached(Color color, int kind) {
    static std::map<std::uint64_t, std::shared_ptr<Material>> cache;
    auto& slot = cache[Key(color, kind)];
    if (!slot) {
        slot = std::make_shared<Material>(color);
        if (kind == 1) slot->unlit = true;
        if (kind == 2) slot->blend = MaterialBlend::Transparent;
    }
    return slot;
}
}  // namespace

std::shared_ptr<Material> MaterialCache::Flat(Color color) {
    return Cached(color, 0);
}
std::shared_ptr<Material> MaterialCache::Glow(Color color) {
    return Cached(color, 1);
}
std::shared_ptr<Material> MaterialCache::Transparent(Color color) {
    return Cached(color, 2);
}

}  // namespace hc
