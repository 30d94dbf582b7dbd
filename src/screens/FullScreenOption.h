#pragma once
// F5 switches between full screen at the display's resolution and a 1280 x 720 window.
#include "platform/core/Component.h"

namespace hc {

class FullScreenOption : public Component {
  public:
    void Update() override;
};

}  // namespace hc
