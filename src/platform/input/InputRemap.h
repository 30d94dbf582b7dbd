#pragma once
// The player's own bindings, applied where device events enter the input service: a physical key
// or pad button acts as the key or button the game reads (or as nothing), an action set to toggle
// latches on one press and lets go on the next, and the look axes carry a scale (sensitivity,
// inverted y). Game code keeps reading the keys it always read.
//
// With no table the remap is the identity. `passThrough` hands the physical keys on as they are
// (menus are driven by the keys printed on them). While `capturing`, the next press of a key or
// pad button is kept for a settings page and reaches nothing else; releases go on as usual, so a
// key held when the capture began is not left held.
#include <array>
#include <cstddef>
#include <optional>

#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

namespace hc {

class InputRemap {
  public:
    InputRemap();

    // Back to the identity: every key and button as itself, nothing toggled, look scale 1.
    void Reset();
    // `physical` acts as `game`; KeyCode::None drops the key.
    void SetKey(KeyCode physical, KeyCode game);
    void SetPad(GamepadButton physical, GamepadButton game);  // GamepadButton::Count drops it
    // The game key (or button) latches instead of following the physical one.
    void SetKeyToggle(KeyCode game, bool toggle);
    void SetPadToggle(GamepadButton game, bool toggle);
    // Forgets every latch (focus lost, pad unplugged: the held state is released elsewhere).
    void ReleaseToggles();

    // Rewrites one device event into what the game sees; false when it is swallowed (a dropped
    // key, or the release of a toggled one).
    bool MapKey(KeyCode& key, bool& down);
    bool MapPad(GamepadButton& button, bool& down);

    float lookScaleX = 1;
    float lookScaleY = 1;
    bool passThrough = false;
    bool capturing = false;
    std::optional<KeyCode> capturedKey;
    std::optional<GamepadButton> capturedPad;

  private:
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    static constexpr std::size_t kPads = static_cast<std::size_t>(GamepadButton::Count);
    template <class Code, std::size_t N>
    static bool Map(const std::array<Code, N>& table, const std::array<bool, N>& toggles,
                    std::array<bool, N>& latched, Code none, Code& code, bool& down);

    std::array<KeyCode, kKeys> keys_{};
    std::array<bool, kKeys> keyToggle_{};
    std::array<bool, kKeys> keyLatched_{};
    std::array<GamepadButton, kPads> pads_{};
    std::array<bool, kPads> padToggle_{};
    std::array<bool, kPads> padLatched_{};
};

}  // namespace hc
