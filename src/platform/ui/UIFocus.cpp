/*
 * Moves keyboard and gamepad focus among the buttons of the active scope shown last. Each step
 * finds that scope, resets the focus if the scope changed, gathers its usable buttons, reads a
 * step or a direction, moves the focus, and then handles submit or cancel. The focused button is
 * remembered separately from whether it is shown, so a non-modal scope can hold a hidden focus
 * until a key reveals it.
 */
#include "platform/ui/UIFocus.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputService.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFocusScope.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIService.h"

namespace hc {

namespace {

constexpr float kFocusStickThreshold = 0.5f;

// FocusCentre dereferences the UIRect without a check, so buttons lacking one must be filtered out
// here.
bool FocusUsable(const UIButton* b) {
    return b && b->IsActiveAndEnabled() && !b->IsDestroying() && b->interactable &&
           b->gameObject().GetComponent<UIRect>();
}

// The scope's own buttons in hierarchy order; a nested scope keeps its buttons to itself.
void CollectFocusButtons(GameObject& object, const UIFocusScope& scope, std::vector<UIButton*>& out) {
    // An inactive object ends the descent, so its whole subtree is skipped.
    if (!object.ActiveInHierarchy()) return;
    if (UIFocusScope* nested = object.GetComponent<UIFocusScope>(); nested && nested != &scope) return;
    if (UIButton* b = object.GetComponent<UIButton>(); FocusUsable(b)) out.push_back(b);
    for (Transform* child : object.transform().Children())
        CollectFocusButtons(child->gameObject(), scope, out);
}

Vector2 FocusCentre(const UIButton& b) {
    // Corners 0 and 2 are taken as opposite, so their midpoint is the centre even for a rotated
    // button.
    const auto corners = b.gameObject().GetComponent<UIRect>()->ScreenCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

UIButton* UIFocus::Focused() {
    UIService* ui = UIService::Current();
    return ui ? ui->Focus().Shown() : nullptr;
}

void UIFocus::SetFocus(UIButton* button) {
    if (UIService* ui = UIService::Current()) ui->Focus().Set(button);
}

// Usability is tested again on each call, because the button may have been disabled or destroyed
// since it got the focus.
UIButton* UIFocus::Shown() const {
    UIButton* b = focused_.Get();
    return shown_ && FocusUsable(b) ? b : nullptr;
}

void UIFocus::Set(UIButton* button) {
    focused_ = button;
    shown_ = button != nullptr;
}

int UIFocus::Nearest(Vector2 from, Vector2 direction, const std::vector<Vector2>& centres, int self) {
    int best = -1;
    float bestScore = 1e30f;
    for (int i = 0; i < static_cast<int>(centres.size()); ++i) {
        if (i == self) continue;
        const Vector2 d = centres[static_cast<size_t>(i)] - from;
        const float along = d.x * direction.x + d.y * direction.y;
        // Drops buttons behind or level with the start; the half-pixel margin absorbs rounding.
        if (along <= 0.5f) continue;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Going right, an offset of (100, 0) scores 100 while (60, 30) scores 60 + 2 * 30 = 120,
        // so the aligned button wins although the other is nearer. Equal scores keep the earlier
        // button.
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

void UIFocus::DefineButtons(InputService& input) {
    // Defines the buttons once per input service, told apart by address.
    if (definedFor_ == &input) return;
    definedFor_ = &input;
    input.DefineButton("UIUp", {KeyCode::UpArrow}, {GamepadButton::DPadUp});
    input.DefineButton("UIDown", {KeyCode::DownArrow}, {GamepadButton::DPadDown});
    input.DefineButton("UILeft", {KeyCode::LeftArrow}, {GamepadButton::DPadLeft});
    input.DefineButton("UIRight", {KeyCode::RightArrow}, {GamepadButton::DPadRight});
    input.DefineButton("UINext", {KeyCode::Tab}, {GamepadButton::RightShoulder});
    input.DefineButton("UIPrevious", {}, {GamepadButton::LeftShoulder});
    input.DefineButton("UICycle", {KeyCode::Tab}, {GamepadButton::Back});
    input.DefineButton("UIMenu", {}, {GamepadButton::Start});
}

UIFocusScope* UIFocus::TopScope() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    UIFocusScope* top = nullptr;
    for (UIFocusScope* s : engine->FindObjectsOfType<UIFocusScope>()) {
        if (!s->IsActiveAndEnabled() || s->IsDestroying()) continue;
        if (!top || s->ShownSerial() > top->ShownSerial()) top = s;
    }
    return top;
}

void UIFocus::Step(InputService& input) {
    DefineButtons(input);
    UIFocusScope* scope = TopScope();
    if (scope != scope_.Get()) {
        // A new top panel: a modal one offers its first button at once.
        scope_ = scope;
        // With no scope left the focus is cleared; a non-modal scope starts with its focus hidden.
        focused_ = scope ? scope->firstSelected : Ref<UIButton>();
        shown_ = scope && scope->modal;
    }
    if (!scope) return;

    std::vector<UIButton*> buttons;
    CollectFocusButtons(scope->gameObject(), *scope, buttons);
    auto indexOf = [&](const UIButton* b) {
        auto it = std::find(buttons.begin(), buttons.end(), b);
        return it == buttons.end() ? -1 : static_cast<int>(it - buttons.begin());
    };
    // The remembered button may have become unusable or left the scope; the first button then
    // takes over. With no buttons, current stays -1, and the move below is skipped.
    int current = indexOf(focused_.Get());
    if (current < 0 && !buttons.empty()) {
        focused_ = buttons.front();
        current = 0;
    }

    const bool shift = input.Key(KeyCode::LeftShift) || input.Key(KeyCode::RightShift);
    int step = 0;
    if (scope->modal) {
        if (input.ButtonDown("UINext")) step = shift ? -1 : 1;
        // Read after UINext, so going back wins when both are pressed in one frame.
        if (input.ButtonDown("UIPrevious")) step = -1;
    } else if (input.ButtonDown("UICycle")) {
        step = shift ? -1 : 1;
    }
    Vector2 direction{0, 0};
    if (scope->modal) {
        if (input.ButtonDown("UIUp")) direction = {0, 1};
        if (input.ButtonDown("UIDown")) direction = {0, -1};
        if (input.ButtonDown("UILeft")) direction = {-1, 0};
        if (input.ButtonDown("UIRight")) direction = {1, 0};
        // The stick moves one button each time it is pushed past the threshold.
        const Vector2 stick{input.GamepadAxisValue(GamepadAxis::LeftX),
                            input.GamepadAxisValue(GamepadAxis::LeftY)};
        // Compares with the last stored position: going from 0.3 to 0.7 counts as a push, while
        // staying at 0.7 does not repeat it.
        auto pushed = [](float now, float before) {
            return std::fabs(now) > kFocusStickThreshold && std::fabs(before) <= kFocusStickThreshold;
        };
        if (pushed(stick.x, stick_.x)) direction = {stick.x > 0 ? 1.0f : -1.0f, 0};
        // Tested last, so vertical wins when both axes cross the threshold in the same frame.
        if (pushed(stick.y, stick_.y)) direction = {0, stick.y > 0 ? 1.0f : -1.0f};
        stick_ = stick;
    }

    if (!buttons.empty() && (step != 0 || direction.x != 0 || direction.y != 0)) {
        if (!shown_) {
            shown_ = true;  // the first key shows where the focus is
        } else if (step != 0) {
            const int n = static_cast<int>(buttons.size());
            // Adding n before the second remainder keeps the index non-negative: with 3 buttons,
            // stepping back from 0 gives (-1 + 3) % 3 = 2, the last one.
            focused_ = buttons[static_cast<size_t>(((current + step) % n + n) % n)];
        } else {
            std::vector<Vector2> centres;
            for (UIButton* b : buttons) centres.push_back(FocusCentre(*b));
            const int next = Nearest(centres[static_cast<size_t>(current)], direction, centres, current);
            // When nothing lies that way, the focus stays where it is.
            if (next >= 0) focused_ = buttons[static_cast<size_t>(next)];
        }
    }

    const bool submit = input.ButtonDown("Submit");
    if (submit && shown_) {
        if (UIButton* b = Shown()) {
            b->PointerDown();
            b->PointerUp(true);
            // Leaves before the cancel check, so one frame cannot both click and cancel, and scope
            // is not used after a click handler that may have destroyed it.
            return;
        }
    }
    // Escape cancels in both kinds of scope; the other button is Cancel for a modal scope and
    // UIMenu for the rest.
    const bool cancel = input.KeyDown(KeyCode::Escape) ||
                        (scope->modal ? input.ButtonDown("Cancel") : input.ButtonDown("UIMenu"));
    if (cancel) scope->onCancel.Invoke();
}

}  // namespace hc
