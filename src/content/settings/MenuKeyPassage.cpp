/*
 * Watches for a modal panel opening or closing and flips the remap's pass-through at that moment.
 */
#include "content/settings/MenuKeyPassage.h"

#include "content/settings/PlayerSettings.h"
#include "platform/input/InputService.h"
#include "platform/ui/UIFocus.h"
#include "platform/ui/UIFocusScope.h"

namespace hc {

void MenuKeyPassage::Update() {
    InputService* input = InputService::Current();
    const UIFocusScope* top = UIFocus::TopScope();
    const bool inMenu = top && top->modal;
    // Without an input service `inMenu_` stays as it was, so the switch is still made once one
    // exists.
    if (!input || inMenu == inMenu_) return;
    inMenu_ = inMenu;
    const UserSettings& settings = PlayerSettings::Current();
    if (!settings.keys.empty() || !settings.pads.empty()) {
        input->SetFocus(false);  // lets go of every key and button
        input->SetFocus(true);
    }
    input->remap.passThrough = inMenu;
}

}  // namespace hc
