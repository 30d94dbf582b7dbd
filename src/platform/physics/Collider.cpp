/*
 * Ties a collider to the current physics world, finds the body it moves with and clamps points to
 * its bounds.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace hc {

// Walks from the collider's own object up through its parents. Bodies that are disabled or being
// destroyed are passed over, so one higher up can take their place.
Rigidbody* Collider::AttachedRigidbody() const {
    for (Transform* t = &transform(); t; t = t->Parent()) {
        for (const auto& c : t->gameObject().Components()) {
            auto* body = dynamic_cast<Rigidbody*>(c.get());
            if (body && body->IsEnabled() && !body->IsDestroying()) return body;
        }
    }
    return nullptr;
}

Vector3 Collider::ClosestPointOnBounds(Vector3 point) const {
    Bounds b = WorldBounds();
    return glm::clamp(point, b.Min(), b.Max());
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

}  // namespace hc
