#pragma once
// The menu camera glides toward its target: each frame it closes the fraction
// (frame time x speed) of the gap in position and in rotation, an exponential approach.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {

class MainMenuCamera : public Component {
  public:
    Ref<Transform> target;
    float speed = 1;

    void Update() override;
};

}  // namespace hc
