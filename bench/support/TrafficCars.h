#pragma once
// Fills the running "GamePlay" city with traffic for the traffic, soak and population runs: the cars of
// the real templates, made by the population creator on free nodes spread over the whole city
// (not only around the camera) and kept however far they drive; the pedestrians taken away so a
// frame holds the city, the player and the traffic.
#include <cstdint>

namespace hc {
class Engine;
}

namespace hc::bench {

class TrafficCars {
  public:
    // Removes every traffic car and pedestrian and stops the creator making more.
    static void Clear(Engine& engine);
    // Adds cars up to `count` in all; returns how many live.
    static int Fill(Engine& engine, int count, std::uint64_t seed);
    static int Live(Engine& engine);
};

}  // namespace hc::bench
