#pragma once
// The quit button's target.
#include "platform/core/Component.h"

namespace hc {

class ApplicationManager : public Component {
  public:
    // Ends the game after the current frame.
    void Quit();
};

}  // namespace hc
