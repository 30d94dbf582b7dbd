// The player's settings file is outside input: whatever it holds, reading it never crashes, keeps
// every value in its range, says what it skipped in one short line, and what it read writes back
// and reads again the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/settings/UserSettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string message;
    const hc::UserSettings settings = hc::ParseUserSettings(text, message);
    if (message.size() > 400 || message.find('\n') != std::string::npos) std::abort();
    if (settings.lookSensitivity < hc::UserSettings::kMinSensitivity ||
        settings.lookSensitivity > hc::UserSettings::kMaxSensitivity ||
        settings.fieldOfView < hc::UserSettings::kMinFieldOfView ||
        settings.fieldOfView > hc::UserSettings::kMaxFieldOfView || !(settings.cameraShake >= 0) ||
        settings.cameraShake > 1 || settings.frameRateCap < 0 ||
        settings.frameRateCap > hc::UserSettings::kMaxFrameRateCap) {
        std::abort();
    }
    std::string again;
    if (!(hc::ParseUserSettings(hc::SerializeUserSettings(settings), again) == settings) || !again.empty())
        std::abort();
    return 0;
}
