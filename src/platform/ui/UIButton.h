#pragma once
// A clickable control on the UIRect of its object. The pointer (mouse or any finger) fires
// onPress when it goes down on the button, onRelease when it lifts (also when it lifts elsewhere
// or the button was hidden meanwhile), and onClick when it lifts over the same, still
// interactable, active button. Several fingers can hold several buttons at once.
#include "platform/core/Component.h"
#include "platform/math/Types.h"
#include "platform/ui/UIEvent.h"

namespace hc {

class UIButton : public Component {
  public:
    bool interactable = true;
    UIEvent onClick;
    UIEvent onPress;
    UIEvent onRelease;

    // Tints applied to the graphic of the same object when drawn.
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Held by a pointer or a script.
    bool IsPressed() const { return pressCount_ > 0; }
    Color CurrentTint() const;

    // What a pointer does; UIService and UI::PressButton call these.
    void PointerDown();
    void PointerUp(bool click);

  private:
    int pressCount_ = 0;
};

}  // namespace hc
