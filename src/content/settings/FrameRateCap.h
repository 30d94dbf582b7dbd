#pragma once
// Holds the player's frame-rate cap against the scenes' own target (the launch scene sets 60).
// A cap of 0 leaves the game's target alone.
#include "platform/core/Component.h"

namespace hc {

class FrameRateCap : public Component {
  public:
    void Update() override;
};

}  // namespace hc
