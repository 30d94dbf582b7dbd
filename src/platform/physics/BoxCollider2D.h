#pragma once
// 2D box: `size` is the full width and height around `offset`, in the object's local x-y plane.
#include "platform/physics/Collider2D.h"

namespace hc {

class BoxCollider2D : public Collider2D {
  public:
    Vector2 offset{0, 0};
    Vector2 size{1, 1};

    bool OverlapPoint(Vector2 point) const override;
};

}  // namespace hc
