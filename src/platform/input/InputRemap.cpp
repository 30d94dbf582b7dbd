/*
 * Turns a physical key or pad button event into the one the game should see. Both kinds go through
 * one shared Map: a table indexed by the physical code gives the game code, and that game code
 * then indexes the toggle and latch arrays. The code and its down flag are rewritten in place, and
 * the return value tells the caller whether to pass the event on.
 */
#include "platform/input/InputRemap.h"

namespace hc {

InputRemap::InputRemap() {
    Reset();
}

// Leaves passThrough, capturing and a captured key or button as they are.
void InputRemap::Reset() {
    for (std::size_t k = 0; k < kKeys; ++k) keys_[k] = static_cast<KeyCode>(k);
    for (std::size_t b = 0; b < kPads; ++b) pads_[b] = static_cast<GamepadButton>(b);
    keyToggle_.fill(false);
    padToggle_.fill(false);
    ReleaseToggles();
    lookScaleX = lookScaleY = 1;
}

void InputRemap::SetKey(KeyCode physical, KeyCode game) {
    if (physical != KeyCode::Count) keys_[static_cast<std::size_t>(physical)] = game;
}

void InputRemap::SetPad(GamepadButton physical, GamepadButton game) {
    if (physical != GamepadButton::Count) pads_[static_cast<std::size_t>(physical)] = game;
}

void InputRemap::SetKeyToggle(KeyCode game, bool toggle) {
    if (game != KeyCode::Count) keyToggle_[static_cast<std::size_t>(game)] = toggle;
}

void InputRemap::SetPadToggle(GamepadButton game, bool toggle) {
    if (game != GamepadButton::Count) padToggle_[static_cast<std::size_t>(game)] = toggle;
}

void InputRemap::ReleaseToggles() {
    keyLatched_.fill(false);
    padLatched_.fill(false);
}

template <class Code, std::size_t N>
bool InputRemap::Map(const std::array<Code, N>& table, const std::array<bool, N>& toggles,
                     std::array<bool, N>& latched, Code none, Code& code, bool& down) {
    const auto physical = static_cast<std::size_t>(code);
    if (physical >= N) return false;
    code = table[physical];
    const auto game = static_cast<std::size_t>(code);
    if (code == none || game >= N) return false;
    if (!toggles[game]) return true;
    // Toggled: the first press latches and goes out as down, its release is swallowed here, and
    // the second press goes out with down = false, which the service takes as the release.
    if (!down) return false;
    latched[game] = !latched[game];
    down = latched[game];
    return true;
}

bool InputRemap::MapKey(KeyCode& key, bool& down) {
    // Only the first press is kept; later ones are swallowed too until capturing is turned off.
    if (capturing && down) {
        if (!capturedKey) capturedKey = key;
        return false;
    }
    if (passThrough || capturing) return true;
    return Map(keys_, keyToggle_, keyLatched_, KeyCode::None, key, down);
}

bool InputRemap::MapPad(GamepadButton& button, bool& down) {
    if (capturing && down) {
        if (!capturedPad) capturedPad = button;
        return false;
    }
    if (passThrough || capturing) return true;
    return Map(pads_, padToggle_, padLatched_, GamepadButton::Count, button, down);
}

}  // namespace hc
