#pragma once
// 2D circle; the radius scales with the larger of the x and y scale.
#include "platform/physics/Collider2D.h"

namespace hc {

class CircleCollider2D : public Collider2D {
  public:
    Vector2 offset{0, 0};
    float radius = 0.5f;

    bool OverlapPoint(Vector2 point) const override;
};

}  // namespace hc
