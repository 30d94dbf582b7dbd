#pragma once
// A named clip of a legacy clip player.
#include <string>

#include "platform/anim/PoseClip.h"

namespace hc {

struct LegacyClip {
    std::string name;
    PoseClip pose;     // keyed clips on joint "" move the object itself, like a transform curve
    float length = 1;  // seconds
    bool loop = false;
};

}  // namespace hc
