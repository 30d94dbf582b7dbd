/*
 * Reduces a layout to one 64-bit number and counts its props and parked vehicles by kind. The
 * digest starts from the seed and folds in the lists one after another, ending with the traffic
 * network's own digest, so changing the order or the packing of values can change existing
 * digests.
 */
#include "content/city/CityLayout.h"

#include <algorithm>
#include <cstring>

#include "content/city/FingerprintMix.h"

namespace hc {

namespace {
using fingerprint::Mix;
// Shares a scope with the using declaration above, so calls in this file choose between these
// overloads and the fingerprint ones.
void Mix(std::uint64_t& h, const CityLayout::Box& b) {
    Mix(h, b.center);
    Mix(h, b.size);
    Mix(h, b.yaw);
}
void Mix(std::uint64_t& h, const std::vector<CityLayout::Point>& points) {
    for (const auto& p : points) {
        Mix(h, p.position);
        Mix(h, p.yaw);
    }
}
}  // namespace

std::uint64_t CityLayout::Digest() const {
    std::uint64_t h = seed ^ 0xC17Cull;
    for (const Street& s : streets) {
        Mix(h, s.at);
        Mix(h, s.halfWidth);
        // Packs both flags into 0 to 3: a two-way north-south street gives 3.
        Mix(h, static_cast<std::uint64_t>(s.alongZ * 2 + s.twoWay));
    }
    for (const Block& b : blocks)
        Mix(h, static_cast<std::uint64_t>(b.kind) + 7 * static_cast<std::uint64_t>(b.column));
    for (const Building& b : buildings) {
        Mix(h, b.box);
        Mix(h, b.color.r + b.color.g * 3 + b.color.b * 9);
    }
    for (const Box& b : piers) Mix(h, b);
    Mix(h, harbourWater);
    Mix(h, pool);
    for (const Prop& p : props) {
        Mix(h, p.position);
        Mix(h, static_cast<std::uint64_t>(p.kind));
    }
    for (const Parked& p : parked) {
        Mix(h, p.position);
        // The low bit tells bikes from cars: style 2 gives 5 for a bike and 4 for a car.
        Mix(h, static_cast<std::uint64_t>(p.style * 2 + p.bike));
    }
    Mix(h, gunShops);
    Mix(h, healthBags);
    Mix(h, spawnPoints);
    Mix(h, policePosts);
    Mix(h, waypoints);
    Mix(h, traffic.Digest());
    return h;
}

int CityLayout::CountProps(PropKind kind) const {
    return static_cast<int>(
        std::count_if(props.begin(), props.end(), [kind](const Prop& p) { return p.kind == kind; }));
}

int CityLayout::CountParked(bool bikes) const {
    return static_cast<int>(
        std::count_if(parked.begin(), parked.end(), [bikes](const Parked& p) { return p.bike == bikes; }));
}

}  // namespace hc
