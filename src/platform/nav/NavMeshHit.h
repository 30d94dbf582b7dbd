#pragma once
// Result of a navigation-mesh sample.
#include <limits>

#include "platform/math/Types.h"

namespace hc {

struct NavMeshHit {
    Vector3 position{0, 0, 0};
    float distance = std::numeric_limits<float>::infinity();
    // Area mask of the polygon found (one bit), 0 when nothing was found.
    int mask = 0;
    bool hit = false;
};

}  // namespace hc
