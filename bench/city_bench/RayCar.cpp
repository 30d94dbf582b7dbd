/*
 * Turns each car's ray hits into steering once per physics step: the fan's hits are summed into
 * one turn request, which is clamped and written as the yaw rate before the forward push. Start
 * has to find the Rigidbody first; without one a step casts nothing and leaves the shared counters
 * alone.
 */
#include "bench/city_bench/RayCar.h"

#include <cmath>

#include "bench/support/FrameTimes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace hc::bench {

namespace {
constexpr float kFan = 40;  // degrees either side
constexpr float kNear = 6, kFar = 10;
constexpr float kAhead = 0.1f;  // beyond the bumper, so the car's own box is not hit
}  // namespace

void RayCar::Start() {
    body_ = gameObject().GetComponent<Rigidbody>();
}

void RayCar::FixedUpdate() {
    Rigidbody* body = body_.Get();
    if (!body) return;
    const Transform& t = transform();
    const Vector3 forward = t.Forward(), right = t.Right();
    const Vector3 origin = t.Position() + forward * (halfLength + kAhead);
    float turn = 0;
    const auto start = Clock::now();
    for (int i = 0; i < kRays; ++i) {
        // Six rays give -40, -24, -8, 8, 24 and 40 degrees, so none points dead ahead; their
        // lengths are 6, 7.6, 9.2, 9.2, 7.6 and 6.
        const float angle = -kFan + 2 * kFan * static_cast<float>(i) / (kRays - 1);
        const float length = kFar - (kFar - kNear) * std::abs(angle) / kFan;
        const float a = angle * Mathf::kDeg2Rad;
        const Vector3 direction = forward * std::cos(a) + right * std::sin(a);
        RaycastHit hit;
        if (Physics::Raycast(origin, direction, hit, length))
            turn -= (angle < 0 ? -1.0f : 1.0f) * (1 - hit.distance / length);
    }
    castMilliseconds += Milliseconds(start, Clock::now());
    raysCast += kRays;
    // Several close hits can sum past 1; the clamp keeps the yaw rate within turnRate. With no
    // hits it is zero, which stops any spin.
    turn = Mathf::Clamp(turn, -1.0f, 1.0f);
    body->angularVelocity = Vector3{0, turn * turnRate, 0};
    body->AddForce(forward * pushForce);
}

}  // namespace hc::bench
