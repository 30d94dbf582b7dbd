#pragma once
// One motion of a 1D blend tree: the clip used at a parameter value.
#include "platform/anim/PoseClip.h"

namespace hc {

struct BlendChild {
    float threshold = 0;
    PoseClip clip;
    // Seconds for one cycle of this child; 0 uses the state's length. The state's cycle time is
    // the weighted mix of its children's, so walk and run cycles blend without foot sliding.
    float length = 0;
};

}  // namespace hc
