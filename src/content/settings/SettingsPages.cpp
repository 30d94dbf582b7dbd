/*
 * Adds three pages of settings buttons to the menu's settings box, and a row of tabs that switches
 * between them and the general page. BuildExtraSettingsPages puts a SettingsPageControl on the
 * box, and a PageBuilder lays out each new page and registers it there. Presses go through the
 * control: Change gets a function that edits the settings, StartCapture an action to bind,
 * ShowPage an index. Captions hold functions that read the current settings, so the text follows
 * the settings and not the button. Pages must be added in tab order, because a tab opens its page
 * by index.
 */
#include "content/settings/SettingsPages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "content/hud/HudWidgets.h"
#include "content/settings/ControlActions.h"
#include "content/settings/ControlBindings.h"
#include "content/settings/PlayerSettings.h"
#include "content/settings/SettingsPageControl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace hc {

namespace {

using HudWidgets::Place;

// Pages sit under the tabs, where the panel's own general page is moved to as well.
constexpr float kPageTop = -140;
constexpr Vector2 kPageSize{900, 360};
constexpr int kRowFont = 20;
constexpr float kControlRow = 31;  // nine rows and the switches fit above the status line
// Zero stands for no cap and comes first, because WindowPage goes back to the first entry after
// the last one.
constexpr std::array<int, 6> kFrameRateCaps{0, 30, 60, 120, 144, 240};

std::string OnOff(bool on) {
    return on ? "ON" : "OFF";
}

// The buffer holds 31 characters and snprintf cuts anything longer, so an extreme value gives
// short text and not an overrun. Fixed(1.1f, 1) gives "1.1".
std::string Fixed(float value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

// Relies on the button's first child carrying the UIText. Neither step is checked, so pass only
// buttons built with a caption, as HudWidgets::Button is used here.
UIText& CaptionOf(UIButton& button) {
    Transform* caption = button.transform().GetChild(0);
    return *caption->gameObject().GetComponent<UIText>();
}

// Holds what the page functions share while the panel is being built. It lives on the stack of
// BuildExtraSettingsPages, so button callbacks must not capture the builder or its references;
// they copy self, a Ref to the control, and test it on each press.
struct PageBuilder {
    Engine& engine;
    SettingsPageControl& control;
    Ref<SettingsPageControl> self{&control};

    // Creates the page under the box and appends it to control.pages. The position in that list is
    // the index its tab passes to ShowPage, so the order of calls to this method matters.
    GameObject& Page(GameObject& box, const std::string& name) {
        GameObject& page = HudWidgets::Group(engine, box, name, {{0.5f, 1}, {0, kPageTop}, kPageSize});
        control.pages.push_back(&page);
        return page;
    }

    void RowLabel(GameObject& page, const std::string& name, float y, const std::string& text) {
        HudWidgets::Label(engine, page, name + "Label", {{0.5f, 1}, {-170, y}, {380, 44}}, text, kRowFont,
                          3 /* middle left */);
    }

    // A row whose value button changes the setting a step each press.
    void Row(GameObject& page, const std::string& name, float y, const std::string& text,
             std::function<void(UserSettings&)> change, std::function<std::string()> describe) {
        RowLabel(page, name, y, text);
        Ref<SettingsPageControl> c = self;
        // The button starts with a blank caption, which the describe function registered below
        // replaces. The callback keeps its own copy of change, since the parameter is gone by the
        // time of the first press.
        UIButton& button = HudWidgets::Button(engine, page, "btn" + name, {{0.5f, 1}, {200, y}, {280, 44}},
                                              " ", UIAction::Call([c, change] {
                                                  if (c) c->Change(change);
                                              }),
                                              kRowFont);
        control.Caption(CaptionOf(button), std::move(describe));
    }

    // A row with a value between a lower and a higher step.
    void Stepper(GameObject& page, const std::string& name, float y, const std::string& text,
                 std::function<void(UserSettings&, int)> step, std::function<std::string()> describe) {
        // The two buttons share one step function and differ only in the sign they pass. Their x
        // positions are 200 - 110 = 90 for "-" and 200 + 110 = 310 for "+", with the value label
        // at 200 between them.
        RowLabel(page, name, y, text);
        Ref<SettingsPageControl> c = self;
        for (const int direction : {-1, 1}) {
            HudWidgets::Button(engine, page, "btn" + name + (direction < 0 ? "Down" : "Up"),
                               {{0.5f, 1}, {200.0f + 110.0f * static_cast<float>(direction), y}, {60, 44}},
                               direction < 0 ? "-" : "+", UIAction::Call([c, step, direction] {
                                   // The inner function refers to the copies held by the outer
                                   // one, so it is good only for the length of the Change call and
                                   // must not be stored.
                                   if (c) c->Change([&](UserSettings& s) { step(s, direction); });
                               }),
                               26);
        }
        UIText& value =
            HudWidgets::Label(engine, page, name + "Value", {{0.5f, 1}, {200, y}, {150, 44}}, " ", kRowFont);
        control.Caption(value, std::move(describe));
    }
};

void WindowPage(PageBuilder& b, GameObject& box) {
    GameObject& page = b.Page(box, "SettingsWindow");
    // The captions capture this by reference and read it long after this function has returned, so
    // it has to name the settings object itself, which must outlive the page. A local copy would
    // dangle here.
    const auto& s = PlayerSettings::Current();
    b.Row(
        page, "FullScreen", 0, "FULL SCREEN", [](UserSettings& u) { u.fullscreen = !u.fullscreen; },
        [&s] { return OnOff(s.fullscreen); });
    b.Row(
        page, "Vsync", -60, "VSYNC (FROM THE NEXT START)", [](UserSettings& u) { u.vsync = !u.vsync; },
        [&s] { return OnOff(s.vsync); });
    b.Row(
        page, "FrameRateCap", -120, "FRAME-RATE CAP",
        [](UserSettings& u) {
            // Moves to the next entry and wraps at the end: 60 becomes 120, and 240 becomes 0. The
            // settings file may hold a cap that is not in the list, such as 90; find then returns
            // end, and the press also gives 0. The test for end comes first because at + 1 would
            // be invalid there.
            auto at = std::find(kFrameRateCaps.begin(), kFrameRateCaps.end(), u.frameRateCap);
            u.frameRateCap = (at == kFrameRateCaps.end() || at + 1 == kFrameRateCaps.end())
                                 ? kFrameRateCaps[0]
                                 : *(at + 1);
        },
        [&s] {
            return s.frameRateCap > 0 ? std::to_string(s.frameRateCap) + " FPS" : std::string("GAME DEFAULT");
        });
}

// Lays out one row per action with a key button and a pad button, in two columns, then the aim and
// sprint switches and the reset button below. Rows come from ControlActions, so a new action
// appears here by itself, but the height is planned for nine rows a column.
void ControlsPage(PageBuilder& b, GameObject& box) {
    GameObject& page = b.Page(box, "SettingsControls");
    const auto& s = PlayerSettings::Current();
    const auto& actions = ControlActions();
    // Rounds up so that an odd action goes to the left column: 17 actions give 9 on the left and 8
    // on the right. With i % perColumn, action 9 starts the right column at row 0.
    const size_t perColumn = (actions.size() + 1) / 2;
    for (size_t i = 0; i < actions.size(); ++i) {
        const ControlAction& a = actions[i];
        const float cx = i < perColumn ? -230.0f : 230.0f;
        const float y = -kControlRow * static_cast<float>(i % perColumn);
        const std::string name(a.name);
        HudWidgets::Label(b.engine, page, name + "Label", {{0.5f, 1}, {cx - 120, y}, {200, 34}},
                          std::string(a.label), 16, 3 /* middle left */);
        Ref<SettingsPageControl> c = b.self;
        UIButton& key =
            HudWidgets::Button(b.engine, page, "btnKey" + name, {{0.5f, 1}, {cx + 45, y}, {110, 28}}, " ",
                               UIAction::Call([c, name] {
                                   if (c) c->StartCapture(name, false);
                               }),
                               16);
        // While this action waits for a key the caption shows dots. Both the action and the device
        // are compared, so the pad button beside it keeps its own text.
        b.control.Caption(CaptionOf(key), [&s, name, c] {
            if (c && c->CapturingFor(name, false)) return std::string("...");
            // An action without a key of its own shows the key it shares.
            const KeyCode key = s.KeyOf(name);
            return KeyLabel(key == KeyCode::None ? s.KeyOf("CameraShot") : key);
        });
        UIButton& pad =
            HudWidgets::Button(b.engine, page, "btnPad" + name, {{0.5f, 1}, {cx + 170, y}, {120, 28}}, " ",
                               UIAction::Call([c, name] {
                                   if (c) c->StartCapture(name, true);
                               }),
                               16);
        b.control.Caption(CaptionOf(pad), [&s, name, c] {
            if (c && c->CapturingFor(name, true)) return std::string("...");
            // Count means that the action has no pad button, and the page shows such an action as
            // moved by the left stick.
            const GamepadButton button = s.PadOf(name);
            return button == GamepadButton::Count ? std::string("left stick") : PadLabel(button);
        });
    }
    // The switches go below the longer, left column. Nine rows put them at -31 * 9 - 6 = -285,
    // inside the page height of 360.
    const float y = -kControlRow * static_cast<float>(perColumn) - 6;
    // Keeps a pointer to the bool member, so one piece of code can both flip and show either
    // setting. The x values -300 and 0 leave the place at 300 for the reset button.
    struct Switch {
        const char* name;
        const char* text;
        bool UserSettings::*field;
        float x;
    };
    for (const Switch sw : {Switch{"AimMode", "AIM", &UserSettings::toggleAim, -300},
                            Switch{"SprintMode", "SPRINT", &UserSettings::toggleSprint, 0}}) {
        Ref<SettingsPageControl> c = b.self;
        // Copied out of sw, because sw lasts for one turn of the loop while the callbacks live on
        // with the buttons.
        const auto field = sw.field;
        UIButton& button =
            HudWidgets::Button(b.engine, page, std::string("btn") + sw.name,
                               {{0.5f, 1}, {sw.x, y}, {280, 40}}, " ", UIAction::Call([c, field] {
                                   if (c) c->Change([field](UserSettings& u) { u.*field = !(u.*field); });
                               }),
                               kRowFont);
        const std::string text = sw.text;
        b.control.Caption(CaptionOf(button),
                          [&s, field, text] { return text + (s.*field ? ": TOGGLE" : ": HOLD"); });
    }
    Ref<SettingsPageControl> c = b.self;
    HudWidgets::Button(b.engine, page, "btnResetControls", {{0.5f, 1}, {300, y}, {280, 40}},
                       "RESET TO DEFAULTS", UIAction::Call([c] {
                           // ResetControls is handed over as the change itself, so a reset takes
                           // the same path through Change as a single switch does.
                           if (c) c->Change(ResetControls);
                       }),
                       kRowFont);
}

void ComfortPage(PageBuilder& b, GameObject& box) {
    GameObject& page = b.Page(box, "SettingsComfort");
    const auto& s = PlayerSettings::Current();
    b.Row(
        page, "InvertLook", 0, "INVERT LOOK Y", [](UserSettings& u) { u.invertLookY = !u.invertLookY; },
        [&s] { return OnOff(s.invertLookY); });
    b.Stepper(
        page, "Sensitivity", -60, "LOOK SENSITIVITY",
        [](UserSettings& u, int d) {
            // Rounding to tenths stops float error from piling up over many presses, and brings an
            // odd value from the file onto the grid: 1.0 goes to 1.1, and 1.23 goes up to 1.3. The
            // clamp comes last so that the result stays in the range the file accepts.
            u.lookSensitivity =
                std::clamp(std::round((u.lookSensitivity + 0.1f * static_cast<float>(d)) * 10) / 10,
                           UserSettings::kMinSensitivity, UserSettings::kMaxSensitivity);
        },
        [&s] { return Fixed(s.lookSensitivity, 1); });
    b.Stepper(
        page, "FieldOfView", -120, "FIELD OF VIEW",
        [](UserSettings& u, int d) {
            // Steps by 5 without rounding, so a value from the file keeps its offset: 62 goes to
            // 67. The clamp ends the run at a limit, where 97 becomes 100.
            u.fieldOfView = std::clamp(u.fieldOfView + 5.0f * static_cast<float>(d),
                                       UserSettings::kMinFieldOfView, UserSettings::kMaxFieldOfView);
        },
        [&s] { return Fixed(s.fieldOfView, 0) + " DEG"; });
    b.Stepper(
        page, "CameraShake", -180, "CAMERA SHAKE",
        [](UserSettings& u, int d) {
            // Snaps to quarters in the same way: 0.3 stepped up is 0.55, times 4 is 2.2, which
            // rounds to 2 and gives 0.5. The caption then shows 50 %.
            u.cameraShake =
                std::clamp(std::round((u.cameraShake + 0.25f * static_cast<float>(d)) * 4) / 4, 0.0f, 1.0f);
        },
        [&s] { return Fixed(s.cameraShake * 100, 0) + " %"; });
    b.Row(
        page, "MuteUnfocused", -240, "MUTE IN THE BACKGROUND",
        [](UserSettings& u) { u.muteWhenUnfocused = !u.muteWhenUnfocused; },
        [&s] { return OnOff(s.muteWhenUnfocused); });
}

}  // namespace

// Does nothing when the panel has no SettingsBox. Call it once for a panel, since each call adds
// another control, set of pages and row of tabs.
void BuildExtraSettingsPages(Engine& engine, GameObject& panel) {
    Transform* boxTransform = panel.transform().Find("SettingsBox");
    if (!boxTransform) return;
    GameObject& box = boxTransform->gameObject();
    auto& control = box.AddComponent<SettingsPageControl>();
    // The general page is registered before the builder runs, so that it takes index 0, the one
    // behind the first tab. Moving it to kPageTop clears the space for the tabs.
    if (Transform* general = box.transform().Find("SettingsGeneral")) {
        if (auto* rect = general->gameObject().GetComponent<UIRect>()) rect->anchoredPosition.y = kPageTop;
        control.pages.push_back(&general->gameObject());
    }
    PageBuilder builder{engine, control};
    WindowPage(builder, box);
    ControlsPage(builder, box);
    ComfortPage(builder, box);
    control.status =
        HudWidgets::Label(engine, box, "SettingsStatus", {{0.5f, 0}, {0, 92}, {900, 30}}, "", 18);

    // The labels, the button names and the order of control.pages go together by index; a new page
    // needs an entry in both arrays, a higher loop count and a place in the calls above.
    const char* tabs[] = {"GENERAL", "WINDOW", "CONTROLS", "COMFORT"};
    const char* names[] = {"btnSettingsGeneral", "btnSettingsWindow", "btnSettingsControls",
                           "btnSettingsComfort"};
    Ref<SettingsPageControl> c = &control;
    for (int i = 0; i < 4; ++i) {
        HudWidgets::Button(engine, box, names[i],
                           {{0.5f, 1}, {-330.0f + 220.0f * static_cast<float>(i), -78}, {200, 46}}, tabs[i],
                           UIAction::Call([c, i] {
                               if (c) c->ShowPage(i);
                           }),
                           22);
    }
    // Comes last, when the pages, the captions and the status line are all in place.
    control.ShowPage(0);
}

}  // namespace hc
