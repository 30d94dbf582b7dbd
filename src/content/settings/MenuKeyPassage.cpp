#include "content/settings/MenuKeyPassage.h"

#include "content/settings/PlayerSettings.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/ui/UIFocusScope.h"

namespace hc {

namespace {
bool ModalOnTop() {
    const UIFocusScope* top = nullptr;
    for (const UIFocusScope* scope : Engine::Current().FindObjectsOfType<UIFocusScope>()) {
        if (scope->IsActiveAndEnabled() && (!top || scope->ShownSerial() > top->ShownSerial())) top = scope;
    }
    return top && top->modal;
}
}  // namespace

void MenuKeyPassage::Update() {
    InputService* input = InputService::Current();
    const bool inMenu = ModalOnTop();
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
