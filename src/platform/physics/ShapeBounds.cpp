/*
 * Computes world-axis bounds of rotated boxes and non-negative object scales.
 */
#include "platform/physics/ShapeBounds.h"

#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

namespace hc {

Bounds ShapeBounds::OrientedBox(const Vector3& worldCenter, const Quaternion& rotation,
                                const Vector3& halfExtents) {
    glm::mat3 m = glm::mat3_cast(rotation);
    Vector3 e{0, 0, 0};
    // Half extents (2, 1, 1) turned 90 degrees about z give (1, 2, 1).
    for (int axis = 0; axis < 3; ++axis) e += glm::abs(glm::column(m, axis)) * halfExtents[axis];
    return {worldCenter, e};
}

Vector3 ShapeBounds::AbsScale(const Transform& t) {
    return glm::abs(t.LossyScale());
}

}  // namespace hc
