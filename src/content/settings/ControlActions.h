#pragma once
// Every action a player can rebind, with the key and pad button the game reads it from. The
// player's own choice for an action is remapped onto these (see ControlBindings), so the game's
// code never learns about bindings.
#include <string_view>
#include <vector>

#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

namespace hc {

struct ControlAction {
    std::string_view name;   // the settings file's key
    std::string_view label;  // what the controls page shows
    KeyCode key;             // KeyCode::None: shares another action's key
    GamepadButton pad;       // GamepadButton::Count: none (moving uses the stick)
};

const std::vector<ControlAction>& ControlActions();
// Null for an unknown name.
const ControlAction* FindControlAction(std::string_view name);

// Pad buttons by the settings file's names ("a", "right shoulder", "dpad up"), both ways.
std::string_view GamepadButtonName(GamepadButton button);
bool GamepadButtonFromName(std::string_view name, GamepadButton& button);

}  // namespace hc
