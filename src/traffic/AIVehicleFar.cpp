// The traffic vehicle's cheap level far from the player: lane following without physics.
#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "traffic/AIVehicle.h"
#include "traffic/BikeControl.h"
#include "traffic/VehicleControl.h"
#include "traffic/WheelSkidmarks.h"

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
// Out of view a far car's pose is written out, and its bumper looks, every few frames (staggered
// across cars): each write moves its whole hierarchy through the physics, sound and drawing.
constexpr std::uint64_t kFarWriteFrames = 4;
constexpr float kFarHoldNear = 1;

// Where the camera looks for a vehicle over what stands in the street: its roof, front and back.
constexpr float kFarSightHeight = 1.2f;
constexpr float kFarSightReach = 2;

bool AIVehicleFarInView(const Camera* camera, Vector3 at) {
    return camera && !camera->IsOutsideFrustum(Bounds{at, kFarCarExtents});
}

// What hides a vehicle: static geometry of a building's size. A car or a person in the way may leave
// part of it in sight, and one passing behind a post or a tree is not out of sight.
constexpr float kFarOccluderSize = 4;

bool AIVehicleFarOccludes(const RaycastHit& hit) {
    if (hit.rigidbody || !hit.transform || !hit.transform->IsStatic() || !hit.collider) return false;
    const Vector3 size = hit.collider->WorldBounds().Size();
    return size.y >= kFarOccluderSize && std::max(size.x, size.z) >= kFarOccluderSize;
}

// Whether anything of the vehicle shows past the buildings.
bool AIVehicleFarInSight(const Camera& camera, Vector3 at, float yaw) {
    const Vector3 eye = camera.transform().Position();
    const Vector3 along = Rot::Euler(0, yaw, 0) * Vector3{0, 0, kFarSightReach};
    for (const Vector3& end : {at + along, at - along}) {
        const Vector3 to = end + Vector3{0, kFarSightHeight, 0} - eye;
        const float d = Vec::Magnitude(to);
        if (d < 1e-3f) return true;
        RaycastHit hit;
        if (!Physics::Raycast(eye, to / d, hit, d)) return true;
        if (!AIVehicleFarOccludes(hit)) return true;
    }
    return false;
}

bool AIVehicleFarDue(const GameObject& vehicle) {
    return (Time::frameCount() + vehicle.CreationIndex()) % kFarWriteFrames == 0;
}

// From the first wheel to the wheel at `back` in the list (front wheels come first).
float AIVehicleFarWheelBase(const std::vector<WheelCollider*>& wheels, size_t back) {
    if (wheels.size() <= back || !wheels[0] || !wheels[back]) return kFarWheelBase;
    const WheelCollider* front = wheels[0];
    const WheelCollider* rear = wheels[back];
    const float d = std::abs(front->transform().LocalPosition().z - rear->transform().LocalPosition().z);
    return d > 0.5f ? d : kFarWheelBase;
}

// What drives the vehicle on its wheels, whichever kind it is.
struct AIVehicleFarDriving {
    Component* control = nullptr;
    float maxSteerAngle = 0;
    float wheelBase = kFarWheelBase;
    std::vector<WheelCollider*> wheels;
};

AIVehicleFarDriving AIVehicleFarDrivingOf(GameObject& vehicle) {
    AIVehicleFarDriving d;
    if (auto* car = vehicle.GetComponent<VehicleControl>()) {
        d.control = car;
        d.maxSteerAngle = car->carSetting.maxSteerAngle;
        for (const auto& w : car->wheels) d.wheels.push_back(w.collider.Get());
        d.wheelBase = AIVehicleFarWheelBase(d.wheels, 2);
    } else if (auto* bike = vehicle.GetComponent<BikeControl>()) {
        d.control = bike;
        d.maxSteerAngle = bike->bikeSetting.maxSteerAngle;
        for (const auto& w : bike->wheels) d.wheels.push_back(w.collider.Get());
        d.wheelBase = AIVehicleFarWheelBase(d.wheels, 1);
    }
    return d;
}

void AIVehicleFarRest(Component* part, std::vector<Ref<Component>>& rested) {
    if (!part || !part->IsEnabled()) return;
    part->SetEnabled(false);
    rested.emplace_back(part);
}
}  // namespace

void AIVehicle::UpdateSimulationLevel() {
    if (!player || vehicleStatus != VehicleStatus::AI) {
        if (far_) SetFar(false);
        return;
    }
    AIVehicleFarState& s = farState_;
    const Vector3 at = far_ ? s.position : transform().Position();
    const float d = Vec::Distance(at, player->Position());
    // Seen is in the camera's view and not behind a building. The look past the buildings is taken
    // every few frames, so a vehicle coming into sight has its wheels back within a few frames, with
    // the pose it was shown at. Within `farDistance` sight decides nothing: it counts as seen there
    // until the first look beyond.
    const Camera* camera = Camera::main();
    if (d <= farDistance) {
        s.sighted = true;
    } else if (!AIVehicleFarInView(camera, at)) {
        s.sighted = false;
    } else if (d >= farSeenDistance) {
        s.sighted = true;
    } else if (AIVehicleFarDue(gameObject())) {
        s.sighted = AIVehicleFarInSight(*camera, at, far_ ? s.yaw : transform().EulerAngles().y);
    }
    const bool seen = d < farSeenDistance && s.sighted;
    const bool far = !seen && d > farDistance + (far_ ? 0 : kFarMargin);
    // Handed back, it keeps its wheels a while: a car in and out of sight at a building's corner
    // would otherwise swap levels every few frames.
    if (!far_ && s.heldNear > 0) {
        s.heldNear -= Time::deltaTime();
        return;
    }
    if (far != far_) SetFar(far);
}

void AIVehicle::SetFar(bool far) {
    auto* body = gameObject().GetComponent<Rigidbody>();
    const AIVehicleFarDriving driving = AIVehicleFarDrivingOf(gameObject());
    if (!body || !driving.control) return;
    // A body already held still (a car sunk in the harbour) is left as it is: made dynamic again at
    // the hand-back it would fall on for ever.
    if (far && body->isKinematic) return;
    Transform& t = transform();
    AIVehicleFarState& s = farState_;
    far_ = far;
    if (far) {
        s.speed = Vec::Dot(body->velocity, t.Forward());
        s.height = t.Position().y;
        s.maxSteerAngle = driving.maxSteerAngle;
        s.wheelBase = driving.wheelBase;
        s.position = t.Position();
        s.yaw = t.EulerAngles().y;
        s.unwritten = false;
        s.blocked = false;
        body->isKinematic = true;
        body->velocity = Vector3{0, 0, 0};
        body->angularVelocity = Vector3{0, 0, 0};
        // Upright on its lane: only the heading is kept.
        t.SetRotation(Rot::Euler(0, s.yaw, 0));
        // Nobody is near enough to hear it; the driving component starts it again when it is back.
        for (AudioSource* sound : gameObject().GetComponentsInChildren<AudioSource>()) sound->Stop();
        // Nor to see its wheels turn, its marks or its driver's hands.
        AIVehicleFarRest(driving.control, s.rested);
        for (WheelCollider* w : driving.wheels) {
            if (!w) continue;
            AIVehicleFarRest(w, s.rested);
            AIVehicleFarRest(w->gameObject().GetComponent<WheelSkidmarks>(), s.rested);
        }
        for (Animator* a : gameObject().GetComponentsInChildren<Animator>()) AIVehicleFarRest(a, s.rested);
        // Its triggers are for a player at its door; those other drivers' sensors meet stay.
        for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
            if (c->isTrigger && ((1 << c->gameObject().layer) & wideTargetMask) == 0)
                AIVehicleFarRest(c, s.rested);
        }
        return;
    }
    if (s.unwritten) t.SetPositionAndRotation(s.position, Rot::Euler(0, s.yaw, 0));
    s.unwritten = false;
    s.heldNear = kFarHoldNear;
    for (const Ref<Component>& part : s.rested) {
        if (part) part->SetEnabled(true);
    }
    s.rested.clear();
    body->isKinematic = false;
    body->velocity = t.Forward() * s.speed;
}

// The same driver's outputs, turned into a move along the ground: the speed care's limit, its brake,
// the back-off's reversing, and the steering through the vehicle's own turning circle.
void AIVehicle::FarMove(float dt) {
    if (dt <= 0) return;
    AIVehicleFarState& s = farState_;
    float target = speedLimit_ / kFarSpeedUnits;
    if (AIBrake) {
        target = 0;
    } else if (RearGear) {
        target = AIAccel < 0 ? -kFarReverse : 0;
    }
    const bool due = AIVehicleFarDue(gameObject()) || s.sighted;
    // Touching the vehicle ahead stops it at once, as running into it would, and it waits there;
    // reversing, the one behind does.
    // Standing and asked to stand, it has nothing to look for: the last look is kept.
    const bool reversing = target < 0;
    if (due && (target != 0 || s.speed != 0)) s.blocked = FarBlocked(reversing);
    if (s.blocked && (reversing ? s.speed <= 0 : s.speed >= 0)) s.speed = target = 0;
    const float rate = std::abs(target) < std::abs(s.speed) ? kFarBraking : kFarAccel;
    s.speed = Mathf::MoveTowards(s.speed, target, rate * dt);
    vehicleSpeed = std::abs(s.speed) * kFarSpeedUnits;

    // Standing (at a light, in a queue) it has nothing to write.
    if (s.speed == 0 && !s.unwritten) return;
    const float steer = Mathf::Clamp(AISteer, -1.0f, 1.0f) * s.maxSteerAngle * Mathf::kDeg2Rad;
    s.yaw += s.speed * std::tan(steer) / s.wheelBase * dt * Mathf::kRad2Deg;
    const Quaternion heading = Rot::Euler(0, s.yaw, 0);
    s.position += heading * Vector3{0, 0, s.speed * dt};
    s.position.y = s.height;
    s.unwritten = true;
    if (!due) return;
    transform().SetPositionAndRotation(s.position, heading);
    s.unwritten = false;
}

bool AIVehicle::FarBlocked(bool behind) {
    const Quaternion heading = Rot::Euler(0, farState_.yaw + (behind ? 180.0f : 0.0f), 0);
    const Vector3 nose = farState_.position + heading * kFarBumper;
    Physics::OverlapSphereNonAlloc(nose, kFarBumperRadius, farState_.touching, layerMask,
                                   QueryTriggerInteraction::Ignore);
    Transform& me = transform();
    const Vector3 ahead = heading * Vec::kForward;
    for (Collider* c : farState_.touching) {
        Transform& other = c->transform().Root();
        if (&other == &me || !other.gameObject().CompareTag("Vehicle")) continue;
        if (Vec::Dot(other.Position() - farState_.position, ahead) > 0) return true;
    }
    return false;
}

}  // namespace hc
