#pragma once
// The 3D part of a voice's sound: distance attenuation, stereo pan and doppler pitch.
#include <vector>

#include "platform/audio/AudioRolloffMode.h"
#include "platform/math/Types.h"

namespace hc {

class AudioAttenuation {
  public:
    static constexpr float kSpeedOfSound = 343;

    // Gain in [0, 1] at a distance. Logarithmic: 1 within minDistance, then minDistance / d,
    // no further fading past maxDistance. Linear: 1 at minDistance to 0 at maxDistance. Custom:
    // the curve's (distance / maxDistance, gain) keys, linear between them and flat past the ends;
    // without keys 1 - distance / maxDistance.
    static float Gain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance,
                      const std::vector<Vector2>& curve = {});
    // -1 (left) to 1 (right): where the source lies across the listener's right axis.
    static float Pan(const Vector3& listenerPosition, const Quaternion& listenerRotation,
                     const Vector3& source);
    // Left and right gains of a balance pan: the centre keeps both at 1.
    static void PanGains(float pan, float& left, float& right);
    // Pitch factor from the two velocities along the line between them, scaled by dopplerLevel
    // (0 none), kept in [0.1, 10].
    static float Doppler(const Vector3& listenerPosition, const Vector3& listenerVelocity,
                         const Vector3& source, const Vector3& sourceVelocity, float dopplerLevel);
};

}  // namespace hc
