#pragma once
// Every call the game makes into an ad network stand-in, as "network.operation(location)",
// so the order in which the game tries networks can be checked from outside (the trace).
#include <string>
#include <string_view>
#include <vector>

namespace hc::AdCallLog {

void Record(std::string_view network, std::string_view operation, std::string_view location = {});
std::vector<std::string> Take();

}  // namespace hc::AdCallLog
