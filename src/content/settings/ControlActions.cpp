/*
 * Builds one table of rebindable actions with their default key and pad button, and answers
 * lookups in it by name. The table is made on the first call to ControlActions and never changes
 * afterwards, so pointers and references into it stay good for the rest of the run. The rebinding
 * rules, the remapping and the settings page all find an action through it. A second table turns
 * pad buttons into names and back by position.
 */
#include "content/settings/ControlActions.h"

#include <array>

#include "player/PlayerControls.h"

namespace hc {

namespace {
using Action = PlayerControls::Action;

// Takes the defaults from PlayerControls instead of repeating them here, so the two cannot drift
// apart. The name and label are kept as views, so pass literals or other text that outlives the
// table.
ControlAction FromPlayer(std::string_view name, std::string_view label, Action action) {
    const PlayerControls::Binding& b = PlayerControls::BindingOf(action);
    return {name, label, b.key, b.pad};
}

// Order matters to rebinding, which walks the table and reports the first other action that holds
// a code. An action without a key or button of its own carries None or Count, and the rebinding
// functions refuse to bind that half.
std::vector<ControlAction> BuildActions() {
    constexpr GamepadButton kNoPad = GamepadButton::Count;
    return {
        {"MoveForward", "Move forward", KeyCode::W, kNoPad},
        {"MoveBack", "Move back", KeyCode::S, kNoPad},
        {"MoveLeft", "Move left", KeyCode::A, kNoPad},
        {"MoveRight", "Move right", KeyCode::D, kNoPad},
        {"Jump", "Jump", KeyCode::Space, GamepadButton::A},
        FromPlayer("Sprint", "Sprint", Action::Sprint),
        FromPlayer("Crouch", "Crouch", Action::Crouch),
        FromPlayer("Punch", "Punch", Action::Punch),
        FromPlayer("Kick", "Kick", Action::Kick),
        FromPlayer("AimFire", "Aim and fire", Action::AimFire),
        FromPlayer("CameraShot", "Fire where the camera looks", Action::CameraShot),
        FromPlayer("SwitchGun", "Next gun", Action::SwitchGun),
        FromPlayer("ShootMode", "Draw a gun", Action::ShootMode),
        FromPlayer("FightMode", "Fists", Action::FightMode),
        // Getting into a vehicle reads the camera shot's key: only its pad button is its own.
        {"GetIn", "Get in, get out", KeyCode::None, GamepadButton::DPadLeft},
        {"Use", "Use, sleep", KeyCode::E, GamepadButton::LeftStick},
        {"Pause", "Pause", KeyCode::Escape, GamepadButton::Start},
    };
}

// An entry's position is the button's enum value, so the order must follow GamepadButton: a name
// moved here silently renames two buttons. An entry too many fails to compile, one too few leaves
// an empty name at the end.
constexpr std::array<std::string_view, static_cast<size_t>(GamepadButton::Count)> kPadNames{"a",
                                                                                            "b",
                                                                                            "x",
                                                                                            "y",
                                                                                            "back",
                                                                                            "guide",
                                                                                            "start",
                                                                                            "left stick",
                                                                                            "right stick",
                                                                                            "left shoulder",
                                                                                            "right shoulder",
                                                                                            "dpad up",
                                                                                            "dpad down",
                                                                                            "dpad left",
                                                                                            "dpad right"};
}  // namespace

const std::vector<ControlAction>& ControlActions() {
    static const std::vector<ControlAction> actions = BuildActions();
    return actions;
}

// The match is exact and case-sensitive: "Jump" is found, "jump" gives null.
const ControlAction* FindControlAction(std::string_view name) {
    for (const ControlAction& a : ControlActions()) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

// Count and anything beyond it fall outside the array and give an empty view.
std::string_view GamepadButtonName(GamepadButton button) {
    const auto i = static_cast<size_t>(button);
    return i < kPadNames.size() ? kPadNames[i] : std::string_view{};
}

// On an unknown name it returns false and leaves `button` as it was, so a caller may preset a
// default.
bool GamepadButtonFromName(std::string_view name, GamepadButton& button) {
    for (size_t i = 0; i < kPadNames.size(); ++i) {
        if (kPadNames[i] == name) {
            button = static_cast<GamepadButton>(i);
            return true;
        }
    }
    return false;
}

}  // namespace hc
