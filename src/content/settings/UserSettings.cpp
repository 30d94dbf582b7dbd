/*
 * Looks in the map of moved bindings first and falls back on the action table, so a default
 * changed in the table reaches everyone who has not moved that action.
 */
#include "content/settings/UserSettings.h"

#include "content/settings/ControlActions.h"

namespace hc {

KeyCode UserSettings::KeyOf(std::string_view action) const {
    if (auto it = keys.find(action); it != keys.end()) return it->second;
    const ControlAction* a = FindControlAction(action);
    return a ? a->key : KeyCode::None;
}

GamepadButton UserSettings::PadOf(std::string_view action) const {
    if (auto it = pads.find(action); it != pads.end()) return it->second;
    const ControlAction* a = FindControlAction(action);
    return a ? a->pad : GamepadButton::Count;
}

}  // namespace hc
