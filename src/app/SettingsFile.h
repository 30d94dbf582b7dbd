#pragma once
// The optional settings file (JSON): {"control_mode":"touch","fullscreen":true,
// "ads":{"video":{"ready":true,"rewarded_ready":true,"result":"skipped"}}}.
#include <cstddef>
#include <string>
#include <string_view>

#include "app/RunOptions.h"

namespace hc {

// A settings file is a few lines; anything bigger is not one.
inline constexpr std::size_t kMaxSettingsBytes = 1 << 20;

// Applies the settings to `options` and the ad stand-ins; false with a one-line `error` when the
// text is not a JSON object or holds an unknown key or a value of the wrong kind.
bool ApplySettings(std::string_view text, RunOptions& options, std::string* error);
// The same for a file, which must be a regular file of at most kMaxSettingsBytes; the error
// names the file.
bool ApplySettingsFile(const std::string& path, RunOptions& options, std::string* error);

}  // namespace hc
