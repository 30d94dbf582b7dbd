#pragma once
// What a desktop player sets for themselves: the window, the controls and comfort. Kept in the
// user's configuration folder (UserSettingsFile), never in the progress store.
#include <map>
#include <string>
#include <string_view>

#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

namespace hc {

struct UserSettings {
    // Ranges the file and the pages keep values in.
    static constexpr int kMinFrameRateCap = 30;
    static constexpr int kMaxFrameRateCap = 360;
    static constexpr float kMinSensitivity = 0.1f;
    static constexpr float kMaxSensitivity = 5.0f;
    static constexpr float kMinFieldOfView = 40.0f;
    static constexpr float kMaxFieldOfView = 100.0f;

    // Window
    bool fullscreen = false;
    bool vsync = true;
    int frameRateCap = 0;  // 0: none

    // Controls: only actions moved off their defaults are listed.
    std::map<std::string, KeyCode, std::less<>> keys;
    std::map<std::string, GamepadButton, std::less<>> pads;
    bool toggleAim = false;
    bool toggleSprint = false;

    // Comfort
    bool invertLookY = false;
    float lookSensitivity = 1.0f;
    float fieldOfView = 60.0f;
    float cameraShake = 1.0f;  // 0 off .. 1 full
    bool muteWhenUnfocused = true;

    // The binding in force for an action (its default when not moved); None / Count for an
    // unknown action.
    KeyCode KeyOf(std::string_view action) const;
    GamepadButton PadOf(std::string_view action) const;

    bool operator==(const UserSettings&) const = default;
};

}  // namespace hc
