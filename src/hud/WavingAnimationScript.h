#pragma once
// Grass and leaves that wave: each frame the material's "_WaveAndDistance" x grows and y shrinks
// by a random share of w (the wave strength), scaled by the frame time.
#include "platform/core/Component.h"

namespace hc {

class WavingAnimationScript : public Component {
  public:
    static constexpr const char* kProperty = "_WaveAndDistance";

    void Update() override;
};

}  // namespace hc
