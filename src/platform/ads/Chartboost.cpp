/*
 * Answers interstitial calls per location from the simulated network's behaviour, recording each
 * call before acting on it.
 */
#include "platform/ads/Chartboost.h"

#include <string>

#include "platform/ads/AdCallLog.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdSteering.h"

namespace hc::Chartboost {

namespace {
constexpr std::string_view kBoardNetwork = "chartboost";
}  // namespace

bool HasInterstitial(std::string_view location) {
    AdCallLog::Record(kBoardNetwork, "hasInterstitial", location);
    return AdBehaviour::Of(kBoardNetwork).InterstitialReadyAt(location);
}

void ShowInterstitial(std::string_view location) {
    AdCallLog::Record(kBoardNetwork, "showInterstitial", location);
    const AdNetworkBehaviour& behaviour = AdBehaviour::Of(kBoardNetwork);
    // Readiness is asked of the behaviour directly, not through HasInterstitial, so the trace
    // gains no extra hasInterstitial entry.
    if (!behaviour.InterstitialReadyAt(location)) return;
    AdScreen::ShowFullScreen(std::string(kBoardNetwork), "interstitial", behaviour.showSeconds, {});
}

void CacheInterstitial(std::string_view location) {
    // Only the trace changes; readiness is not touched here.
    AdCallLog::Record(kBoardNetwork, "cacheInterstitial", location);
}

}  // namespace hc::Chartboost
