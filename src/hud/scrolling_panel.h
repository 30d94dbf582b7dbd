#pragma once
// A texture that scrolls with the clock (water, a conveyor, an advert board).
#include "platform/core/Component.h"

namespace hc {

class scrolling_panel : public Component {
  public:
    float scrollSpeed = 0.9f;
    float scrollSpeed2 = 0.9f;

    void FixedUpdate() override;
};

}  // namespace hc
