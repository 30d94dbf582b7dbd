#pragma once
// How the ad network stand-ins behave, per network: set by settings and by scripts, read by
// the stand-ins when the game asks them for ads. Nothing is ready unless told so.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hc {

struct AdNetworkBehaviour {
    bool interstitialReady = false;
    std::map<std::string, bool, std::less<>> readyAtLocation;  // narrows interstitialReady
    bool rewardedReady = false;
    std::string rewardedResult = "finished";  // finished, skipped, failed
    std::vector<std::string> pendingEvents;   // SDK event strings to deliver on the main thread
    double loadSeconds = 1;                   // real time a load takes to succeed or fail
    double showSeconds = 3;                   // real time a full-screen ad stays up

    bool InterstitialReadyAt(std::string_view location) const;
};

namespace AdBehaviour {
inline constexpr std::string_view kNetworks[] = {"admob", "chartboost", "applovin", "video"};
// The behaviour of "admob", "chartboost", "applovin" or "video".
AdNetworkBehaviour& Of(std::string_view network);
void ResetAll();
}  // namespace AdBehaviour

}  // namespace hc
