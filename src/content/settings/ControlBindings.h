#pragma once
// Rebinding rules and how the bindings reach the input service.
//
// A key (or pad button) belongs to one action at a time. Asking for one that another action holds
// is refused with the holder's name, unless the caller asks to swap: then the two actions trade.
// A few keys stay with the menus and the tools (Escape backs out of every menu, Return confirms,
// the left mouse button clicks, Tab frees the cursor, F3 shows the frame timings); Escape may
// still open pause in play, as it does by default.
//
// Applying: each action's chosen key acts as the key the game reads it from; a default key that
// no action chose any more does nothing (Escape keeps backing out). Hold-or-toggle and the look
// scale go the same way.
#include <string>
#include <string_view>

#include "content/settings/UserSettings.h"

namespace hc {

class InputRemap;

enum class RebindOutcome { Bound, Unchanged, Taken, Swapped, Reserved, UnknownAction };

struct RebindResult {
    RebindOutcome outcome = RebindOutcome::Bound;
    std::string other;    // the action that held the key (Taken, Swapped)
    std::string message;  // one line for the page
};

RebindResult RebindKey(UserSettings& settings, std::string_view action, KeyCode key, bool swap);
RebindResult RebindPad(UserSettings& settings, std::string_view action, GamepadButton button, bool swap);
// Keys a player cannot give to `action`.
bool IsReservedKey(KeyCode key, std::string_view action);
// Every key and pad binding and the hold-or-toggle choices back to the defaults.
void ResetControls(UserSettings& settings);
// Display names: "G", "Left Shift", "pad A".
std::string KeyLabel(KeyCode key);
std::string PadLabel(GamepadButton button);

void ApplyBindings(const UserSettings& settings, InputRemap& remap);

}  // namespace hc
