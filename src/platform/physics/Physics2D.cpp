/*
 * Forwards a 2D point query to the current physics world; without a world the answer is null.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/PhysicsWorld.h"

namespace hc {

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->OverlapPoint2D(point, layerMask) : nullptr;
}

}  // namespace hc
