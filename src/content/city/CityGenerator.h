#pragma once
// Lays out the harbour city from a seed: a grid of streets (two-way avenues and one-way side
// streets) over 600 x 600 units, blocks of buildings of varied height (taller toward the middle),
// warehouses along the waterfront, plazas and a park with a swimming pool, the quay promenade with
// piers over the harbour basin, street furniture, parked cars and bikes along the side streets,
// gun shops, health bags, spawn points, police posts, a waterfront route and the traffic network.
// The same seed gives the same city.
#include <cstdint>

#include "content/city/CityLayout.h"

namespace hc {

class CityGenerator {
  public:
    static constexpr std::uint64_t kDefaultSeed = 0x4A12B0u;

    static CityLayout Generate(std::uint64_t seed);
};

}  // namespace hc
