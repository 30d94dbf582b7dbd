#pragma once
// The random numbers of ambient decoration (clouds, waving grass): a stream of its own, so the sky
// and the vegetation never change where the game's people and cars appear for a given seed.
// Starts from a fixed seed at program start; reproducible like the game's own stream.
#include <cstdint>

namespace hc::AmbientRandom {

void Seed(std::uint64_t seed);
// Uniform in [min, max); max excluded. Returns min when max <= min.
int Range(int min, int max);
// Uniform in [min, max], both ends possible.
float Range(float min, float max);
// Uniform in [0, 1].
float Value();

}  // namespace hc::AmbientRandom
