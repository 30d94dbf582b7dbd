#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace hc {

bool BoxCollider2D::OverlapPoint(Vector2 point) const {
    const Transform& t = transform();
    // Into the object's plane at its own depth, so a tilted camera plane does not matter.
    Vector3 local = t.InverseTransformPoint(Vector3{point.x, point.y, t.Position().z});
    Vector2 d{local.x - offset.x, local.y - offset.y};
    return std::abs(d.x) <= std::abs(size.x) * 0.5f && std::abs(d.y) <= std::abs(size.y) * 0.5f;
}

}  // namespace hc
