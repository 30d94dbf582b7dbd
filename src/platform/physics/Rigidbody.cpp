/*
 * Collects what game code asks of a body between steps: forces, impulses, target poses, wake and
 * sleep. The calls only store the request and tell the current world through Requested; none of
 * them moves the transform or changes the velocity. Forces add up, while the latest target pose
 * replaces the one before. Enabling the component puts the body into the world, and disabling or
 * destroying it takes it out.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"

namespace hc {

namespace {
// Keeps a zero or negative mass from cancelling or reversing a push that is scaled by mass.
float SafeMass(float mass) {
    return std::max(mass, 1e-4f);
}
}  // namespace

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            // Turned into a force with the mass at the time of the call: 2 along x on a mass of 3
            // adds 6. Changing mass afterwards does not rescale it.
            force_ += force * SafeMass(mass);
            break;
        case ForceMode::Impulse:
            linearImpulse_ += force;
            break;
        case ForceMode::VelocityChange:
            linearImpulse_ += force * SafeMass(mass);
            break;
    }
    hasForces_ = true;
    Requested();
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
    AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    // Acceleration and velocity-change torques are stored as they come and scaled by the inertia
    // when applied; the mass-independent modes are rare enough to treat as unit inertia.
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration:
            torque_ += torque;
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange:
            angularImpulse_ += torque;
            break;
    }
    hasForces_ = true;
    Requested();
}

void Rigidbody::AddRelativeTorque(Vector3 localTorque, ForceMode mode) {
    AddTorque(transform().TransformDirection(localTorque), mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
    Vector3 arm = worldPosition - WorldCenterOfMass();
    AddForce(force, mode);
    // The moment is arm x force: an arm of (1,0,0) and a force of (0,10,0) give (0,0,10). The
    // mass-independent modes are scaled as in AddForce, so push and turn match. AddForce has
    // already set hasForces_ and notified the world.
    Vector3 torque = glm::cross(arm, mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange
                                         ? force * SafeMass(mass)
                                         : force);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        torque_ += torque;
    } else {
        angularImpulse_ += torque;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    Vector3 com = WorldCenterOfMass();
    float distance = Vec::Distance(com, explosionPosition);
    float scale = 1.0f;
    // The push fades linearly to nothing at the radius: 100 at distance 4 of radius 10 has scale
    // 0.6 and gives 60. A radius of zero or less means full strength at any distance.
    if (explosionRadius > 0) {
        if (distance >= explosionRadius) return;
        scale = 1.0f - distance / explosionRadius;
    }
    // Lowering the source tilts the push upwards without changing the fading, which was measured
    // from the real position. For a body 3 to the side, a modifier of 3 pushes at 45 degrees.
    Vector3 source = explosionPosition - Vector3{0, upwardsModifier, 0};
    Vector3 dir = Vec::Normalize(com - source);
    // With no direction to push along, the body goes straight up instead of staying put.
    if (dir == Vec::kZero) dir = Vec::kUp;
    AddForce(dir * (explosionForce * scale), mode);
}

void Rigidbody::MovePosition(Vector3 position) {
    movePosition_ = position;
    hasMovePosition_ = true;
    Requested();
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    moveRotation_ = glm::normalize(rotation);
    hasMoveRotation_ = true;
    Requested();
}

Vector3 Rigidbody::Position() const {
    return transform().Position();
}

Quaternion Rigidbody::Rotation() const {
    return transform().Rotation();
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    return transform().TransformPoint(centerOfMass);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // Spin adds to the speed away from the centre: turning at (0,2,0), a point 1 along x moves at
    // (0,0,-2) on top of velocity.
    return velocity + glm::cross(angularVelocity, worldPoint - WorldCenterOfMass());
}

void Rigidbody::WakeUp() {
    wakeRequest_ = true;
    // Wake and sleep requests cancel each other, so the last call before the step wins. Waking
    // also clears sleeping_ at once, while Sleep leaves it as it is.
    sleepRequest_ = false;
    sleeping_ = false;
    Requested();
}

void Rigidbody::Sleep() {
    sleepRequest_ = true;
    wakeRequest_ = false;
    Requested();
}

void Rigidbody::Requested() {
    // Outside the world there is nobody to notify; the request simply stays in the fields.
    if (slot_ < 0) return;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Requested(*this);
}

void KinematicFlag::Changed() {
    if (owner_.slot_ < 0) return;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->KinematicChanged(owner_);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

void Rigidbody::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

}  // namespace hc
