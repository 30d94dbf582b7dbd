/*
 * Answers queries about a wheel from the contact, extension and roll that the physics world stored
 * in it, and registers the wheel with that world while it is enabled.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace hc {

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    Collider* ground = ground_.Get();
    // A collider destroyed or being destroyed since the step counts as no contact.
    if (!hasHit_ || !ground || ground->IsDestroying() || !IsActiveAndEnabled()) {
        hit = WheelHit{};
        return false;
    }
    hit = hit_;
    hit.collider = ground;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    position = t.TransformPoint(center) - t.Up() * extension_;
    // Applied right to left: roll about the axle, then steer, then the object's own rotation.
    rotation = t.Rotation() * Rot::AngleAxis(steerAngle, Vec::kUp) *
               Rot::AngleAxis(rollAngle_ * Mathf::kRad2Deg, Vec::kRight);
}

Rigidbody* WheelCollider::AttachedRigidbody() const {
    // Starts at the wheel's own object, so the nearest enabled body wins.
    for (Transform* t = &transform(); t; t = t->Parent()) {
        for (const auto& c : t->gameObject().Components()) {
            auto* body = dynamic_cast<Rigidbody*>(c.get());
            if (body && body->IsEnabled() && !body->IsDestroying()) return body;
        }
    }
    return nullptr;
}

void WheelCollider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void WheelCollider::OnDisable() {
    // The contact is dropped here, while spin_ and rollAngle_ stay as they were.
    hasHit_ = false;
    isGrounded = false;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

void WheelCollider::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

}  // namespace hc
