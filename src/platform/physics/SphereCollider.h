#pragma once
// Sphere collider; the radius scales with the largest axis of the lossy scale.
#include "platform/physics/Collider.h"

namespace hc {

class SphereCollider : public Collider {
  public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;

    Bounds WorldBounds() const override;
    ColliderShape ShapeType() const override { return ColliderShape::Sphere; }
    // Radius in world units.
    float WorldRadius() const;
};

}  // namespace hc
