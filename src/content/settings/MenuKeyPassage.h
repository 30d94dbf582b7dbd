#pragma once
// Menus answer to the keys printed on them: while a modal panel (menu, pause, store) is on top,
// the player's bindings step aside, and come back when play resumes. When keys or buttons were
// rebound, every held one is let go at the switch so none stays down under the other meaning.
#include "platform/core/Component.h"

namespace hc {

class MenuKeyPassage : public Component {
  public:
    void Update() override;

  private:
    bool inMenu_ = false;
};

}  // namespace hc
