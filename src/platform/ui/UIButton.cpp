/*
 * Counts presses, so one pointer lifting leaves a button held by another pressed.
 */
#include "platform/ui/UIButton.h"

namespace hc {

Color UIButton::CurrentTint() const {
    if (!interactable) return disabledColor;
    return IsPressed() ? pressedColor : normalColor;
}

void UIButton::PointerDown() {
    ++pressCount_;
    onPress.Invoke();
}

void UIButton::PointerUp(bool click) {
    if (pressCount_ > 0) --pressCount_;
    onRelease.Invoke();
    // Tested after onRelease, whose handlers may have disabled the button.
    if (click && interactable && IsActiveAndEnabled() && !IsDestroying()) onClick.Invoke();
}

}  // namespace hc
