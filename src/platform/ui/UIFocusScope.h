#pragma once
// Marks a panel whose buttons keyboard and gamepad navigation moves between.
//
// The top scope is the active, enabled one shown last (a pause panel opened over the HUD is on
// top until it hides again); only its buttons take focus, buttons under a nested scope belong to
// that scope. In a modal scope (menus, pause, shops) the arrows, the d-pad and the left stick
// move the focus (so do Tab, Shift+Tab and the shoulder buttons), Return or pad A press the
// focused button and Escape or pad B fire onCancel. A scope that is not modal (the play HUD, whose arrows,
// shoulders and d-pad steer the player) moves the focus only with Tab, Shift+Tab and pad Back, presses with
// Return or pad A and cancels with Escape or pad Start; its focus shows only once Tab or Back was used.
//
//   auto& scope = pausePanel.AddComponent<UIFocusScope>();
//   scope.firstSelected = resumeButton;
//   scope.onCancel.AddListener(UIAction::Bind(hud, &GameUI::btnClick, "btnResume"));
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIEvent.h"

namespace hc {

class UIButton;

class UIFocusScope : public Component {
  public:
    bool modal = true;
    // Focused first when the scope comes on top; the first button in hierarchy order without it.
    Ref<UIButton> firstSelected;
    UIEvent onCancel;

    // When it was last switched on: the newest active scope is the top one.
    std::uint64_t ShownSerial() const { return shownSerial_; }

    void OnEnable() override;

  private:
    std::uint64_t shownSerial_ = 0;
};

}  // namespace hc
