/*
 * Simulates an ad SDK that answers with text events sent to one named game object. Load results,
 * playback starts and failures go through the event queue, whereas closing events reach the
 * listener straight from AdScreen's close callback. Rewarded and interstitial ads need
 * InitializeSdk as well as a ready setting, so loads made before it report failure. One shared
 * record holds the state, and Reset replaces it.
 */
#include "platform/ads/AppLovin.h"

#include <memory>

#include "platform/ads/AdCallLog.h"
#include "platform/ads/AdEvents.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdSteering.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hc::AppLovin {

namespace {
constexpr std::string_view kLovinNetwork = "applovin";

struct AppLovinState {
    // Decides whether InitializeSdk writes a log line; readiness does not depend on it.
    bool hasKey = false;
    bool initialized = false;
    std::string listener;
    std::shared_ptr<AdBannerSlot> banner;
};

AppLovinState& LovinState() {
    static AppLovinState state;
    return state;
}

const AdNetworkBehaviour& LovinBehaviour() {
    return AdBehaviour::Of(kLovinNetwork);
}

// Nothing is ready before the SDK was initialised.
bool LovinRewardedReady() {
    return LovinState().initialized && LovinBehaviour().rewardedReady;
}

bool LovinInterstitialReady() {
    return LovinState().initialized && LovinBehaviour().interstitialReady;
}

// Looks the object up by name at each delivery, so one that was replaced by another of the same
// name still gets the event.
void LovinDeliver(const std::string& event) {
    const std::string& name = LovinState().listener;
    // The search is skipped when no engine is current.
    GameObject* target = name.empty() || !Engine::CurrentOrNull() ? nullptr : GameObject::Find(name);
    if (!target) return;  // nobody registered (or the object is gone): the SDK's message is lost
    // Each listener component on the object gets the event, not just the first.
    for (AppLovinListener* listener : target->GetComponents<AppLovinListener>())
        listener->onAppLovinEventReceived(event);
}

// The target is resolved when the event runs, so a listener registered after the call that posted
// it is still reached.
void LovinPostEvent(std::string event, double delaySeconds = 0) {
    AdEvents::Post([event = std::move(event)] { LovinDeliver(event); }, delaySeconds);
}

// The comparisons are exact, so callers pass the constants themselves: a y other than kTop means
// bottom, and an x other than kLeft or kRight means centred.
AdBannerPosition LovinPositionOf(float x, float y) {
    const bool top = y == kTop;
    if (x == kLeft) return top ? AdBannerPosition::TopLeft : AdBannerPosition::BottomLeft;
    if (x == kRight) return top ? AdBannerPosition::TopRight : AdBannerPosition::BottomRight;
    return top ? AdBannerPosition::Top : AdBannerPosition::Bottom;
}
}  // namespace

void SetSdkKey(std::string_view key) {
    // The key itself never reaches the trace or the log.
    AdCallLog::Record(kLovinNetwork, "setSdkKey");
    LovinState().hasKey = !key.empty();
}

void InitializeSdk() {
    AdCallLog::Record(kLovinNetwork, "initializeSdk");
    if (!LovinState().hasKey) Log::Info("AppLovin: initialised without an SDK key");
    LovinState().initialized = true;
}

void SetUnityAdListener(std::string_view objectName) {
    AdCallLog::Record(kLovinNetwork, "setAdListener", objectName);
    LovinState().listener = std::string(objectName);
}

void LoadIncentInterstitial() {
    AdCallLog::Record(kLovinNetwork, "loadIncentInterstitial");
    const AdNetworkBehaviour& behaviour = LovinBehaviour();
    // The outcome is fixed now and only its delivery waits, so a change of readiness during
    // loadSeconds does not alter it.
    LovinPostEvent(LovinRewardedReady() ? "LOADEDREWARDED" : "LOADFAILED", behaviour.loadSeconds);
}

bool IsIncentInterstitialReady() {
    AdCallLog::Record(kLovinNetwork, "isIncentInterstitialReady");
    return LovinRewardedReady();
}

void ShowRewardedInterstitial() {
    AdCallLog::Record(kLovinNetwork, "showRewardedInterstitial");
    const AdNetworkBehaviour& behaviour = LovinBehaviour();
    // Not ready means no event at all, so a caller waiting for one has to check
    // IsIncentInterstitialReady first.
    if (!LovinRewardedReady()) return;
    // Copied, so the close callback uses the outcome set at show time even if the setting changes
    // while the video is up.
    const std::string result = behaviour.rewardedResult;
    // A failure puts nothing on screen, so no closing events follow it.
    if (result == "failed") {
        LovinPostEvent("VIDEOPLAYBACKFAILED");
        return;
    }
    if (!AdScreen::ShowFullScreen(std::string(kLovinNetwork), "rewarded video", behaviour.showSeconds,
                                  [result](bool closedEarly) {
                                      // The reward goes out before the two closing events. A
                                      // "finished" video closed by hand sends just those two, as
                                      // does a "skipped" one.
                                      if (result == "finished" && !closedEarly)
                                          LovinDeliver("REWARDAPPROVEDINFO|10|coins");
                                      LovinDeliver("VIDEOSTOPPED");
                                      LovinDeliver("HIDDENINTER");
                                  })) {
        return;
    }
    LovinPostEvent("VIDEOBEGAN");
}

void PreloadInterstitial() {
    AdCallLog::Record(kLovinNetwork, "preloadInterstitial");
    const AdNetworkBehaviour& behaviour = LovinBehaviour();
    // Decided now and reported after loadSeconds, as for the rewarded video.
    LovinPostEvent(LovinInterstitialReady() ? "LOADEDINTER" : "LOADINTERFAILED", behaviour.loadSeconds);
}

bool HasPreloadedInterstitial() {
    AdCallLog::Record(kLovinNetwork, "hasPreloadedInterstitial");
    return LovinInterstitialReady();
}

void ShowInterstitial() {
    AdCallLog::Record(kLovinNetwork, "showInterstitial");
    const AdNetworkBehaviour& behaviour = LovinBehaviour();
    if (!LovinInterstitialReady()) return;
    // Both events depend on the screen taking the ad: while another one is up, neither is sent.
    if (AdScreen::ShowFullScreen(std::string(kLovinNetwork), "interstitial", behaviour.showSeconds,
                                 [](bool) { LovinDeliver("HIDDENINTER"); })) {
        LovinPostEvent("DISPLAYEDINTER");
    }
}

void ShowAd(float x, float y) {
    AdCallLog::Record(kLovinNetwork, "showBanner");
    auto& banner = LovinState().banner;
    const AdBannerPosition position = LovinPositionOf(x, y);
    // A new position needs a new slot. Replacing the handle releases the old slot, so its strip
    // leaves the screen; at the same position the slot is reused.
    if (!banner || banner->position != position) {
        banner = AdScreen::AddBanner(std::string(kLovinNetwork), AdBannerSize::Banner, position);
    }
    banner->shown = true;  // banners always fill: the strip is there to check layouts
}

void HideAd() {
    AdCallLog::Record(kLovinNetwork, "hideBanner");
    // The slot is kept, so ShowAd at the same position just switches it on again.
    if (auto& banner = LovinState().banner) banner->shown = false;
}

// Delivers at once instead of queueing; AdService calls it from its own delivery step.
void SendEvent(std::string event) {
    LovinDeliver(event);
}

void Reset() {
    // Also releases the banner's slot, which takes the strip off the screen.
    LovinState() = AppLovinState{};
}

}  // namespace hc::AppLovin
