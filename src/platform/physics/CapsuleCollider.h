#pragma once
// Capsule collider: `height` is the total length including both caps, along the local axis
// `direction` (0 = x, 1 = y, 2 = z). The height scales with that axis of the lossy scale, the radius
// with the larger of the other two. A height below twice the radius gives a sphere.
#include "platform/physics/Collider.h"

namespace hc {

class CapsuleCollider : public Collider {
  public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    Bounds WorldBounds() const override;
    ColliderShape ShapeType() const override { return ColliderShape::Capsule; }
    // World radius and world height (total length) after scaling.
    float WorldRadius() const;
    float WorldHeight() const;
};

}  // namespace hc
