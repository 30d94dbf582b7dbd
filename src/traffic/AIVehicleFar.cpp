// The traffic car's cheap level far from the player: lane following without physics.
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "traffic/AIVehicle.h"
#include "traffic/VehicleControl.h"

namespace hc {

namespace {
constexpr float kFarMargin = 10;  // goes far only this much beyond the distance, so it does not flicker
constexpr float kFarSpeedUnits = 2.7f;
constexpr float kFarAccel = 3;    // units/s^2, about what the engine manages in the low gears
constexpr float kFarBraking = 6;  // units/s^2
constexpr float kFarReverse = 2;  // units/s
constexpr float kFarWheelBase = 2.6f;
const Vector3 kFarCarExtents{1.2f, 1, 2.5f};
// Without collisions between kinematic bodies, a bumper just ahead of the nose keeps a far car out
// of the one in front: a vehicle there whose centre is ahead of this one stops it.
const Vector3 kFarBumper{0, 0.8f, 3.2f};
constexpr float kFarBumperRadius = 1.2f;

bool AIVehicleFarInView(Vector3 at) {
    const Camera* camera = Camera::main();
    return camera && !camera->IsOutsideFrustum(Bounds{at, kFarCarExtents});
}

float AIVehicleFarWheelBase(const VehicleControl& control) {
    const auto& w = control.wheels;
    if (!w[0].collider || !w[2].collider) return kFarWheelBase;
    const float d = std::abs(w[0].startPos.z - w[2].startPos.z);
    return d > 0.5f ? d : kFarWheelBase;
}
}  // namespace

void AIVehicle::UpdateSimulationLevel() {
    if (!player || isBike || vehicleStatus != VehicleStatus::AI) {
        if (far_) SetFar(false);
        return;
    }
    const Vector3 at = transform().Position();
    const float d = Vec::Distance(at, player->Position());
    const bool seen = d < farSeenDistance && AIVehicleFarInView(at);
    const bool far = !seen && d > farDistance + (far_ ? 0 : kFarMargin);
    if (far != far_) SetFar(far);
}

void AIVehicle::SetFar(bool far) {
    auto* body = gameObject().GetComponent<Rigidbody>();
    auto* control = gameObject().GetComponent<VehicleControl>();
    if (!body || !control) return;
    Transform& t = transform();
    far_ = far;
    for (VehicleControl::WheelComponent& w : control->wheels) {
        if (w.collider) w.collider->SetEnabled(!far);
    }
    control->SetEnabled(!far);
    if (far) {
        farSpeed_ = Vec::Dot(body->velocity, t.Forward());
        farHeight_ = t.Position().y;
        body->isKinematic = true;
        body->velocity = Vector3{0, 0, 0};
        body->angularVelocity = Vector3{0, 0, 0};
        // Upright on its lane: only the heading is kept.
        t.SetRotation(Rot::Euler(0, t.EulerAngles().y, 0));
        // Nobody is near enough to hear it; the driving component starts it again when it is back.
        if (AudioSource* engine = control->carSounds.IdleEngine.Get()) engine->Stop();
        return;
    }
    body->isKinematic = false;
    body->velocity = t.Forward() * farSpeed_;
}

// The same driver's outputs, turned into a move along the ground: the speed care's limit, its brake,
// the back-off's reversing, and the steering through the car's own turning circle.
void AIVehicle::FarMove(float dt) {
    auto* control = gameObject().GetComponent<VehicleControl>();
    if (!control || dt <= 0) return;
    float target = speedLimit_ / kFarSpeedUnits;
    if (AIBrake) {
        target = 0;
    } else if (RearGear) {
        target = AIAccel < 0 ? -kFarReverse : 0;
    }
    // Touching the vehicle ahead stops it at once, as running into it would, and it waits there.
    if (target > 0 && farSpeed_ >= 0 && FarBlocked()) farSpeed_ = target = 0;
    const float rate = std::abs(target) < std::abs(farSpeed_) ? kFarBraking : kFarAccel;
    farSpeed_ = Mathf::MoveTowards(farSpeed_, target, rate * dt);
    vehicleSpeed = std::abs(farSpeed_) * kFarSpeedUnits;

    Transform& t = transform();
    const float steer =
        Mathf::Clamp(AISteer, -1.0f, 1.0f) * control->carSetting.maxSteerAngle * Mathf::kDeg2Rad;
    const float yaw = t.EulerAngles().y +
                      farSpeed_ * std::tan(steer) / AIVehicleFarWheelBase(*control) * dt * Mathf::kRad2Deg;
    const Quaternion heading = Rot::Euler(0, yaw, 0);
    Vector3 at = t.Position() + heading * Vector3{0, 0, farSpeed_ * dt};
    at.y = farHeight_;
    t.SetPositionAndRotation(at, heading);
}

bool AIVehicle::FarBlocked() {
    Transform& me = transform();
    Physics::OverlapSphereNonAlloc(me.TransformPoint(kFarBumper), kFarBumperRadius, farTouching_, layerMask,
                                   QueryTriggerInteraction::Ignore);
    for (Collider* c : farTouching_) {
        Transform& other = c->transform().Root();
        if (&other == &me || !other.gameObject().CompareTag("Vehicle")) continue;
        if (me.InverseTransformPoint(other.Position()).z > 0) return true;
    }
    return false;
}

}  // namespace hc
