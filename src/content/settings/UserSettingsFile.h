#pragma once
// The user settings file: `$XDG_CONFIG_HOME/harbor-city/settings.json`, else
// `$HOME/.config/harbor-city/settings.json`. JSON of three sections:
//   {"window":{"fullscreen":false,"vsync":true,"frame_rate_cap":0},
//    "controls":{"keys":{"Punch":"G"},"pads":{"Punch":"y"},"toggle_aim":false,"toggle_sprint":false},
//    "comfort":{"invert_look_y":false,"look_sensitivity":1,"field_of_view":60,"camera_shake":1,
//               "mute_when_unfocused":true}}
// Reading is forgiving per value and strict per file: a file that is not JSON, not an object,
// cut short or too big gives the defaults and one line saying why; a value of the wrong kind or
// out of range, or an unknown action or key, keeps that one default and is named in the line; a
// key bound twice keeps the first. Unknown sections and names are skipped (newer files).
// Writing goes to a temporary file in the same folder that then replaces the old one, so a crash
// mid-write leaves the old settings.
#include <cstddef>
#include <string>
#include <string_view>

#include "content/settings/UserSettings.h"

namespace hc {

inline constexpr std::size_t kMaxUserSettingsBytes = 64 * 1024;

// Empty when neither variable gives an absolute folder.
std::string DefaultUserSettingsPath();

// `message` is empty when the text was read as it is.
UserSettings ParseUserSettings(std::string_view text, std::string& message);
std::string SerializeUserSettings(const UserSettings& settings);

// A missing file is the defaults with no message.
UserSettings LoadUserSettings(const std::string& path, std::string& message);
// Creates the folder when needed; false with the reason in `error`.
bool SaveUserSettings(const std::string& path, const UserSettings& settings, std::string& error);

}  // namespace hc
