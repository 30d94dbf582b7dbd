/*
 * Holds the AdMob banner and interstitial in static members, so callers reach them without a
 * pointer to the component. Start prepares the SDK and the banner settings, then begins the first
 * interstitial load. After that a new interstitial is requested after each show, after a close and
 * after a readiness check that fails. Apart from that reload on close, the event handlers only
 * log.
 */
#include "ads/AdMob_TQX.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hc {

void AdMob_TQX::Start() {
    if (!appId.empty()) AdMob::Initialize(appId);
    Engine::Current().DontDestroyOnLoad(gameObject());
    // RequestBanner reads these two statics, so a banner requested before this point gets their
    // initial values, Bottom and Banner.
    adPosition = SdkPositionNamed(NameOf(bannerPosition));
    adSize = SdkSizeNamed(NameOf(bannerSize));
    RequestInterstitial();
}

AdMob::AdRequest AdMob_TQX::createAdRequest() {
    AdMob::AdRequest::Builder builder;
    if (!testDeviceId.empty()) builder.AddTestDevice(testDeviceId);
    return builder.Build();
}

void AdMob_TQX::RequestInterstitial() {
    interstitial = std::make_unique<AdMob::InterstitialAd>(interstitialID);
    AdMob::AdEventHandlers& events = interstitial->Events();
    events.loaded = [] { Log::Info("HandleInterstitialLoaded event received."); };
    events.failedToLoad = [](const std::string& message) {
        Log::Info("HandleInterstitialFailedToLoad event received with message: ", message);
    };
    events.opening = [] { Log::Info("HandleInterstitialOpened event received"); };
    events.closed = [] {
        RequestInterstitial();
        Log::Info("HandleInterstitialClosed event received");
    };
    events.leavingApplication = [] { Log::Info("HandleInterstitialLeftApplication event received"); };
    interstitial->LoadAd(createAdRequest());
}

// Not a plain query: a miss replaces the interstitial, even one still loading, so asking again at
// once restarts the load.
bool AdMob_TQX::IsInterstitialReady() {
    if (interstitial && interstitial->IsLoaded()) return true;
    RequestInterstitial();
    return false;
}

void AdMob_TQX::ShowInterstitial() {
    if (interstitial) interstitial->Show();
    RequestInterstitial();
}

void AdMob_TQX::RequestBanner() {
    // DestroyBanner leaves the pointer set, so this also runs for a view that was destroyed
    // earlier.
    if (bannerView) DestroyBanner();
    bannerView = std::make_unique<AdMob::BannerView>(bannerID, adSize, adPosition);
    AdMob::AdEventHandlers& events = bannerView->Events();
    events.loaded = [] { Log::Info("HandleAdLoaded event received."); };
    events.failedToLoad = [](const std::string& message) {
        Log::Info("HandleFailedToReceiveAd event received with message: ", message);
    };
    events.opening = [] { Log::Info("HandleAdOpened event received"); };
    events.closed = [] { Log::Info("HandleAdClosed event received"); };
    events.leavingApplication = [] { Log::Info("HandleAdLeftApplication event received"); };
    bannerView->LoadAd(createAdRequest());
}

void AdMob_TQX::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AdMob_TQX::DestroyBanner() {
    if (bannerView) bannerView->Destroy();
}

}  // namespace hc
