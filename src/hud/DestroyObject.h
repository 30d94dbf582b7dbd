#pragma once
// Removes its object a while after it appears (spent effects, debris).
#include "platform/core/Component.h"

namespace hc {

class DestroyObject : public Component {
  public:
    float time = 3;

    void Awake() override;
};

}  // namespace hc
