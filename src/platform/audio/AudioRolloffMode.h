#pragma once
namespace hc {

// How a 3D source fades with distance: 0 logarithmic (minDistance / distance), 1 linear from
// minDistance to maxDistance, 2 custom (a curve over distance / maxDistance; linear to the maximum
// distance without one).
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

}  // namespace hc
