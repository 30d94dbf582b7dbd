// The more-games configuration comes from a server: reading it must never crash, a refusal always
// says why and keeps nothing, and nothing kept is longer than the document. (A key may still hold
// "</key>": closing tags are cut once, as the format's readers do, and "</ke</key>y>" leaves one.)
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
    }
    return 0;
}
