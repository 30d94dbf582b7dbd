#pragma once
// How the ad network stand-ins behave, per network: set by settings and by scripts, read by
// the stand-ins when the game asks them for ads.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hc {

struct AdNetworkBehaviour {
    bool interstitialReady = true;
    std::map<std::string, bool, std::less<>> readyAtLocation;  // narrows interstitialReady
    bool rewardedReady = true;
    std::string rewardedResult = "finished";  // finished, skipped, failed
    std::vector<std::string> pendingEvents;   // SDK event strings to deliver on the main thread

    bool InterstitialReadyAt(std::string_view location) const;
};

namespace AdBehaviour {
// The behaviour of "admob", "chartboost", "applovin" or "video".
AdNetworkBehaviour& Of(std::string_view network);
void ResetAll();
}  // namespace AdBehaviour

}  // namespace hc
