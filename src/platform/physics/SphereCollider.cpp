/*
 * Gives a sphere's world bounds; WorldBounds takes its extents from WorldRadius, where radius 0.5
 * under scale (1, -3, 2) becomes 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/physics/ShapeBounds.h"

namespace hc {

float SphereCollider::WorldRadius() const {
    Vector3 s = ShapeBounds::AbsScale(transform());
    return std::abs(radius) * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::WorldBounds() const {
    float r = WorldRadius();
    return {transform().TransformPoint(center), Vector3{r, r, r}};
}

}  // namespace hc
