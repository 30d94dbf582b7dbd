// The settings file is outside input: whatever it holds, applying it never crashes, either takes
// known values only or says why in one short line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/SettingsFile.h"
#include "platform/ads/AdSteering.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    hc::RunOptions options;
    std::string error;
    const bool applied = hc::ApplySettings(text, options, &error);
    hc::AdBehaviour::ResetAll();
    if (applied != error.empty()) std::abort();
    if (!applied && (error.size() > 400 || error.find('\n') != std::string::npos)) std::abort();
    if (options.controlMode != "keyboard" && options.controlMode != "touch") std::abort();
    return 0;
}
