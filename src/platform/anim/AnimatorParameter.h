#pragma once
// A named controller parameter and its default value.
#include <string>

#include "platform/anim/AnimatorParameterType.h"

namespace hc {

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;  // bools; triggers always start unset
    int defaultInt = 0;
    float defaultFloat = 0;
};

}  // namespace hc
