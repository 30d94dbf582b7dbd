#pragma once
// Screen-scaling helpers between the 1280 x 720 design canvas and pixels, and switches for
// groups of buttons.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hc {

class AppController_TQX {
  public:
    // Design-canvas sizes to pixels of the current screen.
    static float getMWidth(float w);
    static float getMHeight(float h);
    // Pixels back to the design canvas.
    static float getRWidth(float w);
    static float getRHeight(float h);
    static void ButtonsOff(const std::vector<Ref<GameObject>>& objects, bool on);
    // The 2D collider of each object (those without one are skipped).
    static void CollidersOff(const std::vector<Ref<GameObject>>& objects, bool on);
};

}  // namespace hc
