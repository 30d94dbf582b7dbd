/*
 * Registers 2D colliders with the current physics world and finds the body they belong to.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace hc {

// On each object only the body that GetComponent returns is looked at; if it is disabled, the
// search goes on with the parent.
Rigidbody2D* Collider2D::AttachedRigidbody() const {
    for (Transform* t = &transform(); t; t = t->Parent()) {
        if (auto* body = t->gameObject().GetComponent<Rigidbody2D>(); body && body->IsEnabled()) return body;
    }
    return nullptr;
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

void Collider2D::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

}  // namespace hc
