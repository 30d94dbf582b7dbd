#pragma once
// A planned path: the corners an agent walks through, start and end included.
#include <vector>

#include "platform/math/Types.h"

namespace hc {

enum class NavMeshPathStatus { Complete, Partial, Invalid };

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<Vector3> corners;
};

}  // namespace hc
