// Scenario scripts are outside input: parsing must never crash, and it either yields lines or
// says why it did not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/automation/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    hc::ScriptParseResult result = hc::ParseScript(text);
    if (!result.ok() && !result.lines.empty()) std::abort();
    for (const hc::ScriptLine& line : result.lines) {
        if (line.t.has_value() == line.f.has_value()) std::abort();
    }
    return 0;
}
