/*
 * Looks each action up in one table that pairs a keyboard key with a named button and a gamepad
 * button. DefineGamepadButtons registers the very names that Held and Pressed later query, so a
 * renamed button stays consistent on both sides. Held reports a state that lasts, Pressed the
 * frame in which it begins.
 */
#include "player/PlayerControls.h"

#include <array>

#include "core/GameControl.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"

namespace hc {

namespace {
using Action = PlayerControls::Action;
// Indexed by the numeric value of Action, so the rows must keep the enum's order; two swapped rows
// would still compile and exchange two controls.
constexpr std::array<PlayerControls::Binding, static_cast<size_t>(Action::Count)> kBindings{{
    {KeyCode::X, "Punch", GamepadButton::X},
    {KeyCode::Z, "Kick", GamepadButton::B},
    {KeyCode::V, "AimFire", GamepadButton::RightShoulder},
    {KeyCode::LeftShift, "Sprint", GamepadButton::LeftShoulder},
    {KeyCode::B, "ShootMode", GamepadButton::DPadUp},
    {KeyCode::T, "FightMode", GamepadButton::DPadDown},
    {KeyCode::Q, "SwitchGun", GamepadButton::Y},
    {KeyCode::C, "Crouch", GamepadButton::RightStick},
    {KeyCode::F, "CameraShot", GamepadButton::DPadRight},
}};
}  // namespace

int PlayerControls::Mode() {
    GameControl* control = GameControl::manager.Get();
    return control ? static_cast<int>(control->controlMode) : 0;
}

const PlayerControls::Binding& PlayerControls::BindingOf(Action action) {
    // There is no range check, and Action::Count would read one past the end.
    return kBindings[static_cast<size_t>(action)];
}

bool PlayerControls::Held(Action action) {
    const Binding& b = BindingOf(action);
    if (Input::GetKey(b.key) || Input::GetButton(b.button)) return true;
    // The right trigger aims and fires as well, as on most controllers.
    const InputService* input = InputService::Current();
    // The trigger is an analogue axis, so it counts as held only above the threshold. Pressed
    // reads the key and the named button alone.
    return action == Action::AimFire && input && input->GamepadPresent() &&
           input->GamepadAxisValue(GamepadAxis::RightTrigger) > InputService::kTriggerThreshold;
}

bool PlayerControls::Pressed(Action action) {
    const Binding& b = BindingOf(action);
    return Input::GetKeyDown(b.key) || Input::GetButtonDown(b.button);
}

void PlayerControls::DefineGamepadButtons(InputService& input) {
    for (const Binding& b : kBindings) input.DefineButton(std::string(b.button), {b.key}, {b.pad});
}

}  // namespace hc
