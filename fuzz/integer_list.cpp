// Stored owned-gun lists come from disk and may be damaged: decoding must never crash, and any
// list it accepts must encode back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/IntegerList.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hc::Log::SetConsoleEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    hc::CaptureSink log;
    std::vector<int> values = hc::IntegerList::Decode("PurchasedItem", text);
    if (log.Entries().empty() && hc::IntegerList::Encode(values) != text) std::abort();
    return 0;
}
