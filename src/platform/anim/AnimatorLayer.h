#pragma once
// A layer of a controller: its states and transitions. Layers above the first blend their pose
// over the layers below by their weight, only on the joints they pose (and, with a mask, only on
// the joints the mask names).
#include <deque>
#include <string>
#include <vector>

#include "platform/anim/AnimatorState.h"
#include "platform/anim/AnimatorTransition.h"

namespace hc {

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;
    std::vector<std::string> mask;
    // Deques, so that references handed out while building stay valid.
    std::deque<AnimatorState> states;
    std::deque<AnimatorTransition> transitions;
    int defaultState = 0;
};

}  // namespace hc
