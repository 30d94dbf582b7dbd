// Remote settings documents come from a server: parsing must never crash, and every read is
// either the stored value or the caller's default, whichever default is asked with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/net/RemoteSettingsDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto document = hc::RemoteSettingsDocument::Parse(text, &why);
    if (document.has_value() == !why.empty()) std::abort();
    if (!document) return 0;
    if (size > hc::RemoteSettingsDocument::kMaxBytes) std::abort();
    const char* keys[] = {
        "AdPriority0", "AdPriority1", "AdPriority2", "AdPriority3", "AdPriority4", "CB_promotion", "", "a"};
    for (const char* key : keys) {
        const int a = document->GetInt(key, 1), b = document->GetInt(key, 2);
        if (a != b && (a != 1 || b != 2)) std::abort();
        const bool t = document->GetBool(key, true), f = document->GetBool(key, false);
        if (t != f && (!t || f)) std::abort();
        const std::string s1 = document->GetString(key, "\x01"), s2 = document->GetString(key, "\x02");
        if (s1 != s2 && (s1 != "\x01" || s2 != "\x02")) std::abort();
    }
    return 0;
}
