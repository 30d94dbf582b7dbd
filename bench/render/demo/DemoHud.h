#pragma once
// The demo's immediate-mode GUI: a black label, a prompt box and a crosshair, placed as the
// game places its own.
#include "platform/core/Component.h"

namespace hc {

class DemoHud : public Component {
  public:
    bool showCrosshair = true;
    void OnGUI() override;
};

}  // namespace hc
