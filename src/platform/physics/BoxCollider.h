#pragma once
// Box collider: `size` is the full edge length on each local axis around `center`.
#include "platform/physics/Collider.h"

namespace hc {

class BoxCollider : public Collider {
  public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    Bounds WorldBounds() const override;
    ColliderShape ShapeType() const override { return ColliderShape::Box; }
};

}  // namespace hc
