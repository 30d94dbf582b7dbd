/*
 * Counts enablings so that the first one turns the touch controls off and the last disabling
 * restores the state they had before.
 */
#include "screens/TouchControlsHider.h"

#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"

namespace hc {

void TouchControlsHider::OnEnable() {
    if (shownPanels_++ > 0) return;
    TouchControls* touch = Engine::Current().FindObjectOfType<TouchControls>();
    hidden_ = touch;
    if (!touch) return;
    wasEnabled_ = touch->IsEnabled();
    touch->SetEnabled(false);
}

void TouchControlsHider::OnDisable() {
    // A count of zero is left alone, so an unmatched call cannot make it negative.
    if (shownPanels_ == 0 || --shownPanels_ > 0) return;
    if (TouchControls* touch = hidden_.Get()) touch->SetEnabled(wasEnabled_);
    hidden_ = {};
}

}  // namespace hc
