#pragma once
// One test of a transition on a parameter.
#include <string>

#include "platform/anim/AnimatorConditionMode.h"

namespace hc {

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::IsTrue;
    float threshold = 0;
};

}  // namespace hc
