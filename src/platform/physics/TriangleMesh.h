#pragma once
// Static triangle soup for mesh colliders, in the object's local coordinates.
#include <cstdint>
#include <vector>

#include "platform/math/Types.h"

namespace hc {

struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, into `vertices`
};

}  // namespace hc
