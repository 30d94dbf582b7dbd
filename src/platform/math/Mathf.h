#pragma once
// Scalar and vector helpers with the engine's exact semantics (angles in degrees).
#include "platform/math/Types.h"

namespace hc::Mathf {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Sign(float value);  // 1 for value >= 0, else -1
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);  // clamped to [0, 1]; 0 when a == b
// Shorter-way angle interpolation: a + wrapped(b - a) * clamp01(t), not re-wrapped.
float LerpAngle(float a, float b, float t);
// Lands exactly on target when within maxDelta.
float MoveTowards(float current, float target, float maxDelta);
// Difference b - a wrapped into (-180, 180].
float DeltaAngle(float current, float target);
// Turns toward target by at most maxDelta degrees along the shorter way, landing exactly.
float MoveTowardsAngle(float current, float target, float maxDelta);
float SmoothStep(float from, float to, float t);
// Wraps into [0, length).
float Repeat(float t, float length);
// One wrap only: below -360 add 360, above 360 subtract 360, then clamp.
float ClampAngle(float angle, float min, float max);
// Critically damped spring; velocity updated in place; safe at deltaTime 0.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
// |b - a| < max(1e-6 * max(|a|, |b|), 8 * FLT_EPSILON).
bool Approximately(float a, float b);

}  // namespace hc::Mathf

namespace hc::Vec {

float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
// A vector shorter than 1e-5 normalises to zero.
Vector3 Normalize(const Vector3& v);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped
Color Lerp(const Color& a, const Color& b, float t);        // t clamped
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
// Per component, one shared velocity vector updated in place.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime);
// Equal when the difference is shorter than 1e-5.
bool ApproxEqual(const Vector3& a, const Vector3& b);
// Angle between two directions in degrees, [0, 180].
float Angle(const Vector3& from, const Vector3& to);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);

inline const Vector3 kZero{0, 0, 0};
inline const Vector3 kOne{1, 1, 1};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kDown{0, -1, 0};
inline const Vector3 kForward{0, 0, 1};
inline const Vector3 kBack{0, 0, -1};
inline const Vector3 kRight{1, 0, 0};
inline const Vector3 kLeft{-1, 0, 0};

}  // namespace hc::Vec

namespace hc::Rot {

// Euler in degrees (x pitch, y yaw, z roll), applied z, then x, then y.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& euler);
// Each angle read back in [0, 360).
Vector3 ToEuler(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Forward = direction, up as close to `up` as possible; a zero direction gives identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3{0, 1, 0});
// Shorter arc, t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Component-wise along the shorter arc, t clamped, normalised.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
// At most maxDegrees along the shorter arc, landing exactly.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees
float Dot(const Quaternion& a, const Quaternion& b);    // as 4-vectors
// Equal when abs(dot) > 1 - 1e-6 (q and -q count as equal).
bool ApproxEqual(const Quaternion& a, const Quaternion& b);
Quaternion Inverse(const Quaternion& q);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Vector3 Rotate(const Quaternion& q, const Vector3& v);

}  // namespace hc::Rot
