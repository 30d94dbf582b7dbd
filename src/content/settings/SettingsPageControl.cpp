/*
 * Runs the settings pages: one page shown at a time, captions that follow the values, and the
 * capture of a new key or button. Every edit goes through Change, which alters the settings,
 * saves, applies and refreshes the captions in that order. StartCapture puts the input service
 * into capturing mode, Update takes what was pressed and tries the rebind, and EndCapture leaves
 * that mode again.
 */
#include "content/settings/SettingsPageControl.h"

#include "content/settings/ControlActions.h"
#include "content/settings/ControlBindings.h"
#include "content/settings/PlayerSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/InputService.h"
#include "platform/ui/UIText.h"

namespace hc {

void SettingsPageControl::ShowPage(int index) {
    // Ends the capture first, so a press meant for the new page isn't taken as a binding.
    if (capturing_) EndCapture("");
    page_ = index;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (GameObject* p = pages[i].Get()) p->SetActive(static_cast<int>(i) == index);
    }
    Say("");
}

void SettingsPageControl::Change(const std::function<void(UserSettings&)>& change) {
    change(PlayerSettings::Current());
    std::string error;
    if (!PlayerSettings::Save(error)) {
        Log::Warning("settings: " + error);
        Say("Not saved: " + error);
    }
    PlayerSettings::Apply(Engine::Current());
    Refresh();
}

// Fills the text at once and keeps `describe` for later refreshes, so whatever it captures must
// live as long as this control.
void SettingsPageControl::Caption(UIText& text, std::function<std::string()> describe) {
    text.text = describe();
    captions_.push_back({&text, std::move(describe)});
}

void SettingsPageControl::Refresh() {
    for (const ShownValue& c : captions_) {
        // A text that no longer exists gives null and is skipped.
        if (UIText* t = c.text.Get()) t->text = c.describe();
    }
}

void SettingsPageControl::StartCapture(std::string action, bool pad) {
    InputService* input = InputService::Current();
    const ControlAction* a = FindControlAction(action);
    if (!input || !a) return;
    if (pad && a->pad == GamepadButton::Count) {
        Say(std::string(a->label) + " is on the left stick");
        return;
    }
    capturing_ = true;
    pad_ = pad;
    action_ = std::move(action);
    // No real code is negative, so the first press can never count as a confirmed swap.
    offered_ = -1;
    input->remap.capturing = true;
    input->remap.capturedKey.reset();
    input->remap.capturedPad.reset();
    Refresh();
    Say(std::string(pad ? "Press a pad button for " : "Press a key for ") + std::string(a->label) +
        " (Esc or a click cancels)");
}

void SettingsPageControl::Update() {
    InputService* input = InputService::Current();
    if (!capturing_ || !input) return;
    InputRemap& remap = input->remap;
    const auto key = remap.capturedKey;
    const auto button = remap.capturedPad;
    // Each press is taken once; otherwise a refused key would come round again next frame and
    // confirm its own swap.
    remap.capturedKey.reset();
    remap.capturedPad.reset();
    // Escape is a valid choice when capturing the key for Pause, so there only a click cancels. A
    // pad capture ignores other keys.
    const bool cancel =
        key && (*key == KeyCode::Mouse0 || (*key == KeyCode::Escape && (pad_ || action_ != "Pause")));
    if (cancel) return EndCapture("");
    int code = -1;
    if (!pad_ && key) code = static_cast<int>(*key);
    if (pad_ && button) code = static_cast<int>(*button);
    if (code < 0) return;
    RebindResult result;
    // Change calls the lambda before it returns, so `result` is filled in by the time it is read
    // below.
    Change([&](UserSettings& s) {
        result = pad_ ? RebindPad(s, action_, *button, code == offered_)
                      : RebindKey(s, action_, *key, code == offered_);
    });
    if (result.outcome == RebindOutcome::Taken || result.outcome == RebindOutcome::Reserved) {
        // Remembers a taken code so that pressing it again swaps. Pressing E for Jump names Use as
        // the holder, and a second E trades them; another taken key in between starts the offer
        // anew.
        offered_ = result.outcome == RebindOutcome::Taken ? code : -1;
        Say(result.message);
        return;
    }
    EndCapture(result.message);
}

// Closing the page in mid-capture must release the input service, or it would stay in capturing
// mode.
void SettingsPageControl::OnDisable() {
    if (capturing_) EndCapture("");
}

void SettingsPageControl::EndCapture(const std::string& message) {
    capturing_ = false;
    if (InputService* input = InputService::Current()) {
        input->remap.capturing = false;
        input->remap.capturedKey.reset();
        input->remap.capturedPad.reset();
    }
    Refresh();
    Say(message);
}

void SettingsPageControl::Say(const std::string& message) {
    if (UIText* t = status.Get()) t->text = message;
}

}  // namespace hc
