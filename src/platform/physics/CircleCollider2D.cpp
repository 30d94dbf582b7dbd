/*
 * Tests a point against the circle in the world x-y plane, comparing squared distances to avoid a
 * square root; a point on the rim counts as inside.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace hc {

bool CircleCollider2D::OverlapPoint(Vector2 point) const {
    const Transform& t = transform();
    Vector3 scale = glm::abs(t.LossyScale());
    Vector3 c = t.TransformPoint(Vector3{offset.x, offset.y, 0});
    float r = std::abs(radius) * std::max(scale.x, scale.y);
    float dx = point.x - c.x, dy = point.y - c.y;
    return dx * dx + dy * dy <= r * r;
}

}  // namespace hc
