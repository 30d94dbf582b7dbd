/*
 * Turns positions, velocities and distances into the numbers a voice is mixed with: a distance
 * gain, a pan and its left and right gains, and a pitch factor. The functions keep no state and
 * work from their arguments alone. Pan and Doppler return their neutral value when listener and
 * source practically coincide, where no direction exists.
 */
#include "platform/audio/AudioAttenuation.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace hc {

float AudioAttenuation::Gain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance,
                             const std::vector<Vector2>& curve) {
    const float d = std::max(0.0f, distance);
    // lo stays above zero and hi is never below it, which std::clamp needs and which keeps the
    // logarithmic division finite.
    const float lo = std::max(1e-4f, minDistance);
    const float hi = std::max(lo, maxDistance);
    switch (mode) {
        case AudioRolloffMode::Logarithmic:
            // With minDistance 2 and maxDistance 50, distance 1 gives 1, distance 8 gives 0.25,
            // and 50 or more gives 0.04.
            return lo / std::clamp(d, lo, hi);
        case AudioRolloffMode::Linear:
            // A range without width becomes a step at lo instead of a division by zero.
            if (hi <= lo) return d <= lo ? 1.0f : 0.0f;
            return 1.0f - Mathf::Clamp01((d - lo) / (hi - lo));
        case AudioRolloffMode::Custom: {
            const float x = maxDistance > 0 ? d / maxDistance : 0.0f;
            if (curve.empty()) return Mathf::Clamp01(1.0f - x);
            if (x <= curve.front().x) return Mathf::Clamp01(curve.front().y);
            // Keys must be in ascending x: the first one at or past x closes the segment to
            // interpolate.
            for (size_t i = 1; i < curve.size(); ++i) {
                if (x <= curve[i].x) {
                    const Vector2& a = curve[i - 1];
                    const Vector2& b = curve[i];
                    const float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 1.0f;
                    return Mathf::Clamp01(a.y + (b.y - a.y) * t);
                }
            }
            return Mathf::Clamp01(curve.back().y);
        }
    }
    return 1;
}

float AudioAttenuation::Pan(const Vector3& listenerPosition, const Quaternion& listenerRotation,
                            const Vector3& source) {
    // Undoing the listener's rotation makes local x the right axis; a level source 45 degrees to
    // the right gives about 0.71.
    const Vector3 local = glm::inverse(listenerRotation) * (source - listenerPosition);
    const float len = std::sqrt(local.x * local.x + local.y * local.y + local.z * local.z);
    if (len < 1e-6f) return 0;
    return std::clamp(local.x / len, -1.0f, 1.0f);
}

void AudioAttenuation::PanGains(float pan, float& left, float& right) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Only the side turned away from is lowered: pan 0.5 gives left 0.5 and right 1.
    left = pan <= 0 ? 1.0f : 1.0f - pan;
    right = pan >= 0 ? 1.0f : 1.0f + pan;
}

float AudioAttenuation::Doppler(const Vector3& listenerPosition, const Vector3& listenerVelocity,
                                const Vector3& source, const Vector3& sourceVelocity, float dopplerLevel) {
    if (dopplerLevel <= 0) return 1;
    const Vector3 toListener = listenerPosition - source;
    const float dist = std::sqrt(glm::dot(toListener, toListener));
    if (dist < 1e-6f) return 1;
    const Vector3 dir = toListener / dist;
    // Approach speeds along the line, kept below the speed of sound so the ratio stays finite.
    const float limit = kSpeedOfSound * 0.9f;
    const float sourceToward = std::clamp(glm::dot(sourceVelocity, dir), -limit, limit);
    const float listenerAway = std::clamp(glm::dot(listenerVelocity, dir), -limit, limit);
    // A source nearing a still listener at 34.3 gives 343 / 308.7, about 1.11; with dopplerLevel
    // 0.5 the factor is about 1.06.
    const float ratio = (kSpeedOfSound - listenerAway) / (kSpeedOfSound - sourceToward);
    return std::clamp(1.0f + (ratio - 1.0f) * dopplerLevel, 0.1f, 10.0f);
}

}  // namespace hc
