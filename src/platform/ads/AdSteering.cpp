/*
 * Keeps one behaviour record per network name in a shared map, created with defaults when first
 * asked for.
 */
#include "platform/ads/AdSteering.h"

namespace hc {

bool AdNetworkBehaviour::InterstitialReadyAt(std::string_view location) const {
    auto it = readyAtLocation.find(location);
    // A location's own entry wins both ways: it can block a ready network or open one that is not.
    return it != readyAtLocation.end() ? it->second : interstitialReady;
}

namespace AdBehaviour {

namespace {
std::map<std::string, AdNetworkBehaviour, std::less<>>& Networks() {
    static std::map<std::string, AdNetworkBehaviour, std::less<>> networks;
    return networks;
}
}  // namespace

AdNetworkBehaviour& Of(std::string_view network) {
    auto& networks = Networks();
    auto it = networks.find(network);
    if (it == networks.end()) it = networks.emplace(std::string(network), AdNetworkBehaviour{}).first;
    return it->second;
}

void ResetAll() {
    // References obtained from Of are invalid after this.
    Networks().clear();
}

}  // namespace AdBehaviour
}  // namespace hc
