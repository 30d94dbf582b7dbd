#pragma once
// The one global generator of the game; seedable for reproducible runs. Not thread-safe.
#include <cstdint>

#include "platform/math/Types.h"

namespace hc::Random {

void Seed(std::uint64_t seed);
// Uniform in [min, max); max excluded. Returns min when max <= min.
int Range(int min, int max);
// Uniform in [min, max], both ends possible.
float Range(float min, float max);
// Uniform in [0, 1].
float Value();
// Uniform by volume inside the unit sphere.
Vector3 InsideUnitSphere();
Vector2 InsideUnitCircle();

}  // namespace hc::Random
