#pragma once
// The city generator's own random numbers (splitmix64): a city comes out the same from the same
// seed, and building it never moves the game's random numbers.
#include <cstdint>

namespace hc {

class CityRandom {
  public:
    explicit CityRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next();
    // Uniform in [0, 1).
    float Value();
    // Uniform in [min, max).
    float Range(float min, float max);
    // Uniform integer in [min, max); min when max <= min.
    int Range(int min, int max);
    bool Chance(float probability) { return Value() < probability; }

  private:
    std::uint64_t state_;
};

}  // namespace hc
