#pragma once
// One joint of a pose: a rotation and an optional offset, both relative to the joint's rest pose.
#include <string>

#include "platform/math/Types.h"

namespace hc {

struct JointPose {
    std::string joint;
    Quaternion rotation{1, 0, 0, 0};
    Vector3 offset{0, 0, 0};
    bool hasOffset = false;
};

}  // namespace hc
