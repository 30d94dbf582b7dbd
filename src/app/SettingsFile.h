#pragma once
// The optional settings file (JSON): {"control_mode":"touch","fullscreen":true,
// "ads":{"video":{"ready":true,"rewarded_ready":true,"result":"skipped"}}}.
#include <string>

#include "app/RunOptions.h"

namespace hc {

// Applies the file to `options` and the ad stand-ins; false with `error` set when the file
// cannot be read or holds an unknown key or a value of the wrong kind.
bool ApplySettingsFile(const std::string& path, RunOptions& options, std::string* error);

}  // namespace hc
