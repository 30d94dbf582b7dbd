#pragma once
// A pose held at one point of a keyed clip (time in [0, 1] of the clip).
#include "platform/anim/Pose.h"

namespace hc {

struct PoseKey {
    float time = 0;
    Pose pose;
};

}  // namespace hc
