#pragma once
// A named point of a state's play; animators call the handlers bound to the name as it passes.
#include <string>

namespace hc {

struct AnimationEvent {
    float normalizedTime = 0;  // in [0, 1]; passes once per loop of a looping state
    std::string name;
};

}  // namespace hc
