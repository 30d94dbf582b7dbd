/*
 * Changes the player's bindings under the one-holder rule and translates the result into remap
 * entries. RebindKey and RebindPad first turn away codes and actions that may not be bound, then
 * share Rebind, which looks for another holder and writes through StoreBinding. These calls touch
 * only the settings; nothing reaches the input until ApplyBindings runs. That function rebuilds
 * the remap from the settings as a whole, so it can be called after any change.
 */
#include "content/settings/ControlBindings.h"

#include <cctype>

#include "content/settings/ControlActions.h"
#include "platform/input/InputRemap.h"

namespace hc {

namespace {

// Binding tables are small maps from action name to code; the defaults are never stored.
template <class Code, class Map>
void StoreBinding(Map& map, std::string_view action, Code code, Code defaultCode) {
    // Choosing the default again erases the entry instead of storing it, so an empty map means
    // nothing is rebound. MenuKeyPassage relies on that to decide whether held keys must be let
    // go.
    if (code == defaultCode) {
        if (auto it = map.find(action); it != map.end()) map.erase(it);
    } else {
        map[std::string(action)] = code;
    }
}

// The rule shared by keys and pad buttons: `current` reads an action's code in force, `put` stores
// one and `label` names it for the message. Nothing is written unless the outcome is Bound or
// Swapped.
template <class Code, class Current, class Put, class Label>
RebindResult Rebind(std::string_view action, Code code, bool swap, Current current, Put put, Label label) {
    const ControlAction* self = FindControlAction(action);
    if (!self) return {RebindOutcome::UnknownAction, {}, "no action named " + std::string(action)};
    const Code mine = current(action);
    if (code == mine) return {RebindOutcome::Unchanged, {}, std::string(self->label) + ": " + label(code)};
    for (const ControlAction& other : ControlActions()) {
        // Compares the codes in force, not the defaults, so a default that was given up is free:
        // once Jump has moved from Space to G, another action can take Space without a swap.
        if (other.name == action || current(other.name) != code) continue;
        const std::string holder(other.label);
        if (!swap) {
            return {RebindOutcome::Taken, std::string(other.name),
                    label(code) + " is taken by " + holder + "; press it again to swap"};
        }
        // `mine` was read before any write, so the trade is complete: with defaults, giving Jump
        // the key E with `swap` set stores Space for Use and E for Jump.
        put(other, mine);
        put(*self, code);
        return {
            RebindOutcome::Swapped, std::string(other.name),
            std::string(self->label) + " and " + holder + " swapped: " + holder + " is now " + label(mine)};
    }
    put(*self, code);
    return {RebindOutcome::Bound, {}, std::string(self->label) + ": " + label(code)};
}

// Puts a space where a capital follows a small letter, so "LeftShift" becomes "Left Shift", while
// a run of capitals or a digit stays joined.
std::string Spaced(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) &&
            std::islower(static_cast<unsigned char>(name[i - 1]))) {
            out += ' ';
        }
        out += name[i];
    }
    return out;
}

}  // namespace

// None and Count are refused along with the menu keys because they stand for no key at all and
// must not be stored as a choice.
bool IsReservedKey(KeyCode key, std::string_view action) {
    switch (key) {
        case KeyCode::Escape:
            return action != "Pause";
        case KeyCode::Return:
        case KeyCode::Mouse0:
        case KeyCode::Tab:
        case KeyCode::F3:
        case KeyCode::None:
        case KeyCode::Count:
            return true;
        default:
            return false;
    }
}

RebindResult RebindKey(UserSettings& settings, std::string_view action, KeyCode key, bool swap) {
    const ControlAction* a = FindControlAction(action);
    // An unknown action passes both checks with a null `a` and is reported by Rebind.
    if (a && a->key == KeyCode::None)
        return {RebindOutcome::Reserved, {}, std::string(a->label) + " uses the camera shot's key"};
    if (a && IsReservedKey(key, action))
        return {RebindOutcome::Reserved, {}, KeyLabel(key) + " stays with the menus"};
    return Rebind(
        action, key, swap, [&](std::string_view a) { return settings.KeyOf(a); },
        [&](const ControlAction& a, KeyCode k) { StoreBinding(settings.keys, a.name, k, a.key); }, KeyLabel);
}

RebindResult RebindPad(UserSettings& settings, std::string_view action, GamepadButton button, bool swap) {
    if (button == GamepadButton::Guide || button == GamepadButton::Count) {
        return {RebindOutcome::Reserved, {}, PadLabel(button) + " stays with the system"};
    }
    // The moving actions have no default button, so there is nothing for a chosen button to be
    // remapped onto.
    if (const ControlAction* a = FindControlAction(action); a && a->pad == GamepadButton::Count) {
        return {RebindOutcome::Reserved, {}, std::string(a->label) + " is on the left stick"};
    }
    return Rebind(
        action, button, swap, [&](std::string_view a) { return settings.PadOf(a); },
        [&](const ControlAction& a, GamepadButton b) { StoreBinding(settings.pads, a.name, b, a.pad); },
        PadLabel);
}

void ResetControls(UserSettings& settings) {
    settings.keys.clear();
    settings.pads.clear();
    settings.toggleAim = false;
    settings.toggleSprint = false;
}

std::string KeyLabel(KeyCode key) {
    if (key == KeyCode::None || key == KeyCode::Count) return "none";
    return Spaced(KeyCodeName(key));
}

std::string PadLabel(GamepadButton button) {
    if (button == GamepadButton::Count) return "none";
    // Face buttons read as their letter; the rest by their own name ("right shoulder").
    const std::string name(GamepadButtonName(button));
    // A one-letter name is a face button: "a" reads "pad A", while "dpad up" stays as it is.
    return name.size() == 1 ? "pad " + std::string(1, static_cast<char>(std::toupper(name[0]))) : name;
}

void ApplyBindings(const UserSettings& settings, InputRemap& remap) {
    // The loops below write only what differs from the defaults, so entries of an earlier call
    // have to be cleared first.
    remap.Reset();
    const auto& actions = ControlActions();
    // Keys given up first, then the new owners, so a key both given up and taken ends taken.
    for (const ControlAction& a : actions) {
        // An action without a key has nothing to silence, and Escape is left working even when
        // Pause has moved elsewhere.
        if (settings.KeyOf(a.name) != a.key && a.key != KeyCode::Escape && a.key != KeyCode::None) {
            remap.SetKey(a.key, KeyCode::None);
        }
        if (settings.PadOf(a.name) != a.pad) remap.SetPad(a.pad, GamepadButton::Count);
    }
    // The chosen key is mapped to the default the game reads. With Jump and Use swapped, the first
    // pass silences Space and E, and this one makes E act as Space and Space as E. In a single
    // pass, Use's turn would silence E after Jump had claimed it.
    for (const ControlAction& a : actions) {
        if (const KeyCode k = settings.KeyOf(a.name); k != a.key && a.key != KeyCode::None)
            remap.SetKey(k, a.key);
        if (const GamepadButton b = settings.PadOf(a.name); b != a.pad && a.pad != GamepadButton::Count) {
            remap.SetPad(b, a.pad);
        }
    }
    // The toggle is set on the default code, the one the game reads, not on the player's chosen
    // key. Both names must stay in the action table, since the lookup is used without a null
    // check.
    for (const auto& [name, toggle] :
         {std::pair{"AimFire", settings.toggleAim}, std::pair{"Sprint", settings.toggleSprint}}) {
        const ControlAction* a = FindControlAction(name);
        remap.SetKeyToggle(a->key, toggle);
        remap.SetPadToggle(a->pad, toggle);
    }
    remap.lookScaleX = settings.lookSensitivity;
    // Inverting flips the vertical sign alone: a sensitivity of 2 gives 2 across and -2 up and
    // down.
    remap.lookScaleY = settings.lookSensitivity * (settings.invertLookY ? -1.0f : 1.0f);
}

}  // namespace hc
