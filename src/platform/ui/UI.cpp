/*
 * Lets scripts find and work buttons by name through the current UI service, using the same
 * pointer calls a real press makes.
 */
#include "platform/ui/UI.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIService.h"

namespace hc {

UIButton* UI::FindButton(std::string_view objectName) {
    UIService* ui = UIService::Current();
    return ui ? ui->FindButton(objectName) : nullptr;
}

bool UI::PressButton(std::string_view objectName) {
    UIButton* b = FindButton(objectName);
    if (!b || !b->interactable) return false;
    b->PointerDown();
    b->PointerUp(true);
    return true;
}

bool UI::SetButtonHeld(std::string_view objectName, bool held) {
    UIButton* b = FindButton(objectName);
    if (!b) return false;
    // Each hold adds a press that needs its own release. Letting go ignores interactable, so a
    // button disabled while held can still be released.
    if (held) {
        if (!b->interactable) return false;
        b->PointerDown();
    } else if (b->IsPressed()) {
        b->PointerUp(false);
    }
    return true;
}

void UI::Visit(const std::function<void(const UIDrawItem&)>& visitor) {
    if (UIService* ui = UIService::Current()) ui->Visit(visitor);
}

}  // namespace hc
