/*
 * Scalar, vector and quaternion math for game code, with angles in degrees at the interface and
 * radians only inside. The angle functions build on Repeat, which wraps a value into one period.
 * Direction-based rotations rely on Vec::Normalize returning exactly kZero for a vector too short
 * to have a direction, and answer with a fallback such as identity. Functions keep no state; the
 * SmoothDamp pair stores its velocity in the caller's variable.
 */
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <limits>

namespace hc::Mathf {

float Clamp(float value, float min, float max) {
    // A NaN value fails both comparisons and is returned unchanged.
    return value < min ? min : (value > max ? max : value);
}

int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Sign(float value) {
    // Zero counts as positive, so the result is never 0.
    return value >= 0.0f ? 1.0f : -1.0f;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero and give 0 instead. Reversed ends work: from 20 to 10, the
    // value 15 gives -5 / -10 = 0.5.
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// Goes the short way round: from 350 to 10 the difference -340 wraps to 20, so t = 0.5 gives 360.
// The result is not wrapped back into 0 to 360.
float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself within reach prevents overshoot and ends exactly on it, without
    // rounding error.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// The signed short turn, above -180 and up to 180. From 10 to 350 the wrapped difference 340
// becomes -20.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// Steps along the short turn without wrapping: from 350 towards 10 by at most 5 gives 355. Within
// reach it returns target as given, which may differ from current by full turns.
float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (std::abs(delta) <= maxDelta) return target;
    return current + Sign(delta) * maxDelta;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic has zero slope at both ends, so motion starts and stops gently: t = 0.25 gives
    // 0.15625 of the way.
    return from + (to - from) * (t * t * (3.0f - 2.0f * t));
}

float Repeat(float t, float length) {
    // Floor rounds down, so negative input wraps upwards too: -30 with length 360 gives -30 + 360
    // = 330. Length must be positive.
    const float r = t - std::floor(t / length) * length;
    // Rounding can land a hair outside when t sits just next to a multiple of length.
    return (r < 0.0f || r >= length) ? 0.0f : r;
}

float ClampAngle(float angle, float min, float max) {
    // Adds or removes one turn at most: 400 becomes 40, but 800 becomes 440 and is then held to
    // max.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return Clamp(angle, min, max);
}

// A critically damped spring that eases towards target in roughly smoothTime. The caller keeps
// velocity between calls, one variable per smoothed value, and should start it at 0 for a start
// from rest.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling exp: at x = 1 it gives about 0.3683 against 0.3679.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from either side. Velocity is cleared as
    // well, or the next call would carry on beyond it.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude: about 0.001 near 1000. Near zero a fixed
    // floor of eight epsilons takes over, so tiny values can still match.
    const float scale = std::max(std::abs(a), std::abs(b));
    return std::abs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}

}  // namespace hc::Mathf

namespace hc::Vec {

float Magnitude(const Vector3& v) {
    return glm::length(v);
}

float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}

float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

float Dot(const Vector3& a, const Vector3& b) {
    return glm::dot(a, b);
}

Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}

Vector3 Normalize(const Vector3& v) {
    const float length = glm::length(v);
    // Callers compare the result with kZero to detect a missing direction, so this case must stay
    // exactly zero.
    return length < 1e-5f ? kZero : v / length;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t),
            Mathf::Lerp(a.a, b.a, t)};
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test matters for a negative maxDistanceDelta, where equal points would otherwise
    // divide by zero.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqrLength = glm::dot(v, v);
    // Comparing squares avoids a square root for vectors already short enough, and returns a zero
    // vector before the division.
    if (sqrLength <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrLength) * maxLength;
}

// The same spring as the scalar version, applied to the whole vector so that all components share
// one decay factor.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - target;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    Vector3 out = target + (change + temp) * e;
    // A positive dot means the new point lies beyond target as seen from current, which is the
    // overshoot case in three dimensions.
    if (glm::dot(target - current, out - target) > 0.0f) {
        out = target;
        velocity = kZero;
    }
    return out;
}

bool ApproxEqual(const Vector3& a, const Vector3& b) {
    return glm::length(a - b) < 1e-5f;
}

float Angle(const Vector3& from, const Vector3& to) {
    // atan2 of sine and cosine stays accurate near 0 and 180, unlike acos of the dot.
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * Mathf::kRad2Deg;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqrLength = glm::dot(planeNormal, planeNormal);
    if (sqrLength < std::numeric_limits<float>::epsilon()) return v;
    // Dividing by the squared length lets planeNormal have any length; one close to zero defines
    // no plane and leaves v unchanged.
    return v - planeNormal * (glm::dot(v, planeNormal) / sqrLength);
}

}  // namespace hc::Vec

namespace hc::Rot {

namespace {

// A quaternion too close to zero holds no usable rotation and becomes identity, which avoids
// dividing by zero.
Quaternion SafeNormalize(const Quaternion& q) {
    const float length = glm::length(q);
    return length < 1e-6f ? kIdentity : q / length;
}

}  // namespace

Quaternion Euler(float x, float y, float z) {
    // The rightmost factor acts first, so a vector turns about z, then x, then y. ToEuler assumes
    // this same order, so change them together.
    return glm::angleAxis(y * Mathf::kDeg2Rad, Vec::kUp) * glm::angleAxis(x * Mathf::kDeg2Rad, Vec::kRight) *
           glm::angleAxis(z * Mathf::kDeg2Rad, Vec::kForward);
}

Quaternion Euler(const Vector3& euler) {
    return Euler(euler.x, euler.y, euler.z);
}

Vector3 ToEuler(const Quaternion& q) {
    // Read the angles off R = Ry * Rx * Rz in double; m(r, c) is row r, column c.
    const glm::dmat3 m = glm::mat3_cast(glm::dquat(SafeNormalize(q)));
    // glm indexes the column first, hence the swapped indices.
    const auto at = [&m](int r, int c) { return m[c][r]; };
    // The length is never negative, so pitch comes out between -90 and 90 before wrapping; -10 is
    // returned as 350.
    const double cosPitch = std::hypot(at(1, 0), at(1, 1));
    double pitch = std::atan2(-at(1, 2), cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    if (cosPitch > 1e-5) {
        yaw = std::atan2(at(0, 2), at(2, 2));
        roll = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: yaw and roll turn about the same axis, so fold it all into yaw.
        pitch = std::copysign(std::acos(0.0), pitch);
        // Only the combined turn can be recovered here, with roll left at 0: Euler(90, 50, 20)
        // reads back as (90, 30, 0).
        yaw = std::atan2(-at(2, 0), at(0, 0));
    }
    const auto degrees = [](double radians) {
        return Mathf::Repeat(static_cast<float>(radians * 180.0 / 3.14159265358979323846), 360.0f);
    };
    return {degrees(pitch), degrees(yaw), degrees(roll)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = Vec::Normalize(axis);
    if (unit == Vec::kZero) return kIdentity;
    return glm::angleAxis(degrees * Mathf::kDeg2Rad, unit);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Vec::Normalize(forward);
    if (f == Vec::kZero) return kIdentity;
    // Up need not be perpendicular to forward: it only fixes the roll, and the matrix below uses f
    // x right as the true up.
    const Vector3 right = Vec::Normalize(glm::cross(up, f));
    // Looking along up (or with no up) leaves roll undefined; take the shortest turn from +z.
    if (right == Vec::kZero) return FromToRotation(Vec::kForward, f);
    return SafeNormalize(glm::quat_cast(glm::mat3(right, glm::cross(f, right), f)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    // glm::slerp flips one side when the dot is negative, so it takes the shorter arc.
    return SafeNormalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // b and -b are the same rotation; picking the one on a's side blends along the shorter arc.
    const Quaternion end = glm::dot(a, b) < 0.0f ? -b : b;
    return SafeNormalize(a * (1.0f - t) + end * t);
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // The zero test keeps a negative maxDegrees from dividing by zero when both rotations agree.
    if (angle <= maxDegrees || angle == 0.0f) return to;
    // The fraction of the arc that maxDegrees covers: 30 of 90 degrees gives t = 1/3.
    return Slerp(from, to, maxDegrees / angle);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // Angle of the relative turn; atan2 keeps small angles accurate.
    const Quaternion rel = glm::conjugate(SafeNormalize(a)) * SafeNormalize(b);
    const float sine = glm::length(Vector3(rel.x, rel.y, rel.z));
    // The absolute value treats q and -q as one rotation, so the result lies between 0 and 180.
    return 2.0f * std::atan2(sine, std::abs(rel.w)) * Mathf::kRad2Deg;
}

float Dot(const Quaternion& a, const Quaternion& b) {
    return glm::dot(a, b);
}

bool ApproxEqual(const Quaternion& a, const Quaternion& b) {
    // Expects unit quaternions and ignores sign. The margin accepts turns up to about 0.16 degrees
    // apart.
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

Quaternion Inverse(const Quaternion& q) {
    // glm divides the conjugate by the squared length, so q need not be normalised but must not be
    // zero.
    return glm::inverse(q);
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 f = Vec::Normalize(from);
    const Vector3 t = Vec::Normalize(to);
    if (f == Vec::kZero || t == Vec::kZero) return kIdentity;
    const float cosine = glm::dot(f, t);
    // Near opposite directions the half-way quaternion below shrinks towards zero and its axis is
    // lost, so this case picks an axis itself.
    if (cosine < -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis perpendicular to from.
        Vector3 axis = Vec::Normalize(glm::cross(Vec::kRight, f));
        // The first cross product vanishes when f lies along kRight; kUp is then perpendicular to
        // f.
        if (axis == Vec::kZero) axis = Vec::Normalize(glm::cross(Vec::kUp, f));
        return glm::angleAxis(Mathf::kPi, axis);
    }
    // Half-way quaternion: (1 + cos, from x to) normalises to the shortest turn.
    const Vector3 axis = glm::cross(f, t);
    // For a right angle this is w = 1 with an axis of length 1; normalising gives w of about
    // 0.707, the cosine of 45 degrees.
    return SafeNormalize(Quaternion(1.0f + cosine, axis.x, axis.y, axis.z));
}

Vector3 Rotate(const Quaternion& q, const Vector3& v) {
    return q * v;
}

}  // namespace hc::Rot
