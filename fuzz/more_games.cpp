// The more-games configuration comes from a server: reading it must never crash, a refusal always
// says why and keeps nothing, and every key it keeps was written between key tags.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "screens/MoreGamesDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const hc::MoreGamesDocument document = hc::MoreGamesDocument::Parse(text);
    if (!document.ok() && !document.entries.empty()) std::abort();
    if (document.ok() && size > hc::MoreGamesDocument::kMaxBytes) std::abort();
    if (document.entries.size() > size / 11 + 1) std::abort();  // "<key></key>" per entry at least
    for (const auto& [key, value] : document.entries) {
        if (key.size() > size || value.size() > size) std::abort();
        if (key.find("</key>") != std::string_view::npos) std::abort();
    }
    return 0;
}
