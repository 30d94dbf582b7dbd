#pragma once
// Pays out finished rewarded videos; its scene object lives for the whole run.
#include "platform/core/Component.h"

namespace hc {

class Data_TQX : public Component {
public:
    static inline bool isWatched = false;

    // Pays the reward selected by GlobalConstant::watchVideo.
    static void RewardedAdWatched();

    void Awake() override;
};

}  // namespace hc
