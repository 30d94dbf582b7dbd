/*
 * Fits a box around the transformed vertices, at the cost of a pass over the whole mesh per call;
 * a missing or empty mesh gives a zero-size box at the object's position.
 */
#include "platform/physics/MeshCollider.h"

#include <limits>

#include "platform/core/Transform.h"

namespace hc {

Bounds MeshCollider::WorldBounds() const {
    const Transform& t = transform();
    if (!mesh || mesh->vertices.empty()) return {t.Position(), Vector3{0, 0, 0}};
    constexpr float kBig = std::numeric_limits<float>::max();
    Vector3 lo{kBig, kBig, kBig}, hi{-kBig, -kBig, -kBig};
    for (const Vector3& v : mesh->vertices) {
        Vector3 w = t.TransformPoint(v);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Bounds::FromMinMax(lo, hi);
}

}  // namespace hc
