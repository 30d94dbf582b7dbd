#pragma once
// World bounds of oriented local boxes, shared by the collider shapes.
#include "platform/core/Transform.h"
#include "platform/physics/Bounds.h"

namespace hc {

class ShapeBounds {
  public:
    // Bounds of a box with half-size `halfExtents` (already scaled) centred on `worldCenter`, rotated by
    // `rotation`.
    static Bounds OrientedBox(const Vector3& worldCenter, const Quaternion& rotation,
                              const Vector3& halfExtents);
    // Scale of the object with every component made non-negative.
    static Vector3 AbsScale(const Transform& t);
};

}  // namespace hc
