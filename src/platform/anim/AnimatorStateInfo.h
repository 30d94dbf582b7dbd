#pragma once
// What an animator reports about the state a layer plays.
#include <string>
#include <string_view>

#include "platform/anim/AnimatorHash.h"

namespace hc {

struct AnimatorStateInfo {
    std::string name;  // empty when the layer plays nothing
    int shortNameHash = 0;
    int fullPathHash = 0;  // hash of "Layer.State"
    // 0 at the state's start, 1 after one play; keeps growing while the state runs on, so for a
    // looping state the integer part counts the loops done.
    float normalizedTime = 0;
    float length = 0;  // seconds per play at speed 1
    float speed = 0;   // the state's speed times its multiplier parameter
    bool loop = false;

    // The short name or the "Layer.State" path.
    bool IsName(std::string_view stateName) const {
        if (name.empty()) return false;
        const int h = AnimatorHash(stateName);
        return h == shortNameHash || h == fullPathHash;
    }
};

}  // namespace hc
