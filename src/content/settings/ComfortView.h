#pragma once
// On the play camera: the player's field of view and how much the camera shakes.
#include "platform/core/Component.h"

namespace hc {

class ComfortView : public Component {
  public:
    void Start() override;
    // Takes the settings in force again (the comfort page changed them).
    void Refresh();

  private:
    float baseShake_ = -1;  // the scene's own shake strength, before the player's share
};

}  // namespace hc
