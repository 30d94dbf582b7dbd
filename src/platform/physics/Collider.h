#pragma once
// Base of the 3D collider components. A collider takes part in the physics world while it is
// enabled and its object is active; it is solid or a trigger, belongs to the layer of its object and
// is attached to the nearest enabled rigid body on its object or a parent (none: it is static).
// Shape fields are in the object's local space, scaled by the object's lossy scale; changes to them,
// to the layer or to the transform are picked up at the next physics step.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Types.h"
#include "platform/physics/Bounds.h"

namespace hc {

class Rigidbody;
class PhysicsWorld;

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
  public:
    bool isTrigger = false;
    // Surface response of solid contacts (combined by averaging friction, taking the larger bounciness).
    float friction = 0.6f;
    float bounciness = 0.0f;

    // World-space box around the collider, from its current transform and shape fields.
    virtual Bounds WorldBounds() const = 0;
    virtual ColliderShape ShapeType() const = 0;
    // The body this collider moves with, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // Closest point of the collider's bounds to `point` (the point itself when inside).
    Vector3 ClosestPointOnBounds(Vector3 point) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // World bookkeeping.
    int PhysicsSlot() const { return slot_; }

  private:
    friend class PhysicsWorld;
    int slot_ = -1;  // index in the world's collider table while registered
};

}  // namespace hc
