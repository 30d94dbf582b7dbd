/*
 * Keeps one shared list of call strings that Record appends to and Take hands over.
 */
#include "platform/ads/AdCallLog.h"

#include "platform/core/Text.h"

namespace hc::AdCallLog {

namespace {
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
}  // namespace

void Record(std::string_view network, std::string_view operation, std::string_view location) {
    std::string entry = Concat(network, ".", operation);
    // Without a location the brackets are left out, as in "admob.loadBanner".
    if (!location.empty()) entry += Concat("(", location, ")");
    Calls().push_back(std::move(entry));
}

std::vector<std::string> Take() {
    std::vector<std::string> out;
    // The swap empties the log, so each call is taken once.
    out.swap(Calls());
    return out;
}

}  // namespace hc::AdCallLog
