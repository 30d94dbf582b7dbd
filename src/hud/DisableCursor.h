#pragma once
// Desktop play: the pointer is hidden and held in the window; holding Tab frees and shows it.
#include "platform/core/Component.h"

namespace hc {

class DisableCursor : public Component {
  public:
    void Start() override;
    void Update() override;
};

}  // namespace hc
