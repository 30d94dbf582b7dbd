#pragma once
// A state of a layer: a clip or a 1D blend tree, how long one play lasts and how it runs.
#include <string>
#include <vector>

#include "platform/anim/AnimationEvent.h"
#include "platform/anim/BlendTree1D.h"
#include "platform/anim/PoseClip.h"

namespace hc {

struct AnimatorState {
    std::string name;
    PoseClip clip;
    BlendTree1D blendTree;  // used instead of the clip when it has children
    float length = 1;       // seconds per play at speed 1
    float speed = 1;
    bool loop = true;  // a state that does not loop holds its last pose; its normalised time still grows
    std::string speedParameter;  // float parameter multiplying the speed; empty for none
    std::vector<AnimationEvent> events;
    int shortNameHash = 0;
    int fullPathHash = 0;

    AnimatorState& AddEvent(float normalizedTime, std::string eventName) {
        events.push_back({normalizedTime, std::move(eventName)});
        return *this;
    }
};

}  // namespace hc
