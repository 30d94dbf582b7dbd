/*
 * Computes a capsule's scaled radius and height, and from them its world bounds.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/physics/ShapeBounds.h"

namespace hc {

namespace {
// Clamped so that the result can index a Vector3: -1 gives x, 7 gives z.
int Axis(int direction) {
    return std::clamp(direction, 0, 2);
}
}  // namespace

float CapsuleCollider::WorldRadius() const {
    Vector3 s = ShapeBounds::AbsScale(transform());
    int a = Axis(direction);
    return std::abs(radius) * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
}

float CapsuleCollider::WorldHeight() const {
    Vector3 s = ShapeBounds::AbsScale(transform());
    // The height is at least the two caps: radius 0.5 and height 0.4 at unit scale give 1. This
    // keeps the half axis in WorldBounds from going negative.
    return std::max(std::abs(height) * s[Axis(direction)], 2.0f * WorldRadius());
}

Bounds CapsuleCollider::WorldBounds() const {
    const Transform& t = transform();
    float r = WorldRadius();
    Vector3 half{r, r, r};
    half[Axis(direction)] = WorldHeight() * 0.5f;
    // Exact for the cylinder axis: the segment's bounds grown by the radius.
    Vector3 axis{0, 0, 0};
    axis[Axis(direction)] = half[Axis(direction)] - r;
    Vector3 c = t.TransformPoint(center);
    Vector3 worldAxis = glm::abs(t.Rotation() * axis);
    return {c, worldAxis + Vector3{r, r, r}};
}

}  // namespace hc
