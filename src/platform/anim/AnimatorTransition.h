#pragma once
// A transition between two states of a layer, or from any state. It fires when all of its
// conditions hold and, if it has an exit time, once the source state's normalised time reaches it
// (for a looping source with an exit time below 1: each time that fraction of a loop passes).
#include <string>
#include <vector>

#include "platform/anim/AnimatorCondition.h"

namespace hc {

struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;  // state index in the layer
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;      // normalised time of the source state
    float duration = 0.25f;  // cross-fade in seconds; 0 switches at once
    float offset = 0;        // normalised time the destination starts at
    // Off by default so that an any-state transition on a held bool does not restart its state
    // every frame.
    bool canTransitionToSelf = false;

    AnimatorTransition& When(std::string parameter, AnimatorConditionMode mode, float threshold = 0) {
        conditions.push_back({std::move(parameter), mode, threshold});
        return *this;
    }
    AnimatorTransition& ExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
    AnimatorTransition& Offset(float normalizedTime) {
        offset = normalizedTime;
        return *this;
    }
    AnimatorTransition& ToSelf(bool allowed = true) {
        canTransitionToSelf = allowed;
        return *this;
    }
};

}  // namespace hc
