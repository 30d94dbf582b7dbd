/*
 * Passes the box's world centre, rotation and scaled half extents to ShapeBounds, so a negative
 * size still gives positive extents.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/ShapeBounds.h"

namespace hc {

Bounds BoxCollider::WorldBounds() const {
    const Transform& t = transform();
    Vector3 scale = ShapeBounds::AbsScale(t);
    return ShapeBounds::OrientedBox(t.TransformPoint(center), t.Rotation(), glm::abs(size) * scale * 0.5f);
}

}  // namespace hc
