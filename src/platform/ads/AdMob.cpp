/*
 * Simulates banner and interstitial views: loads report back through delayed events, and showing
 * goes through AdScreen. Each view shares an AdViewState with its pending callbacks. Load
 * callbacks hold that state weakly, so dropping the view cancels them, while an interstitial's
 * show callbacks hold it strongly. An interstitial's load has to be delivered before Show does
 * more than log.
 */
#include "platform/ads/AdMob.h"

#include "platform/ads/AdCallLog.h"
#include "platform/ads/AdEvents.h"
#include "platform/ads/AdSteering.h"

namespace hc::AdMob {

namespace {
constexpr std::string_view kAdMobNetwork = "admob";
constexpr std::string_view kNoFill = "No fill";
}  // namespace

// Shared by a view and the callbacks it posts; hidden and destroyed are used by banners, shown by
// interstitials.
struct AdViewState {
    AdEventHandlers events;
    bool loading = false;
    bool loaded = false;
    bool shown = false;
    bool hidden = false;
    bool destroyed = false;
};

namespace {
const AdNetworkBehaviour& AdMobBehaviour() {
    return AdBehaviour::Of(kAdMobNetwork);
}

// Runs a handler of the view later, unless the view was dropped by then.
template <class F>
void AdMobPostToViewAfter(const std::shared_ptr<AdViewState>& state, double seconds, F&& run) {
    AdEvents::Post(
        [weak = std::weak_ptr<AdViewState>(state), run = std::forward<F>(run)] {
            // The lock keeps the state alive while the handler runs, even if the handler drops the
            // view.
            if (auto s = weak.lock()) run(*s);
        },
        seconds);
}
}  // namespace

AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string deviceId) {
    testDevices_.push_back(std::move(deviceId));
    return *this;
}

void Initialize(std::string_view /*appId*/) {
    AdCallLog::Record(kAdMobNetwork, "initialize");
}

// Registers its slot with the screen at once, but the slot stays unshown until a load is
// delivered.
BannerView::BannerView(std::string_view /*adUnitId*/, AdBannerSize size, AdBannerPosition position)
    : state_(std::make_shared<AdViewState>()),
      slot_(AdScreen::AddBanner(std::string(kAdMobNetwork), size, position)) {
    AdCallLog::Record(kAdMobNetwork, "createBanner");
}

BannerView::~BannerView() = default;

AdEventHandlers& BannerView::Events() {
    return state_->events;
}

void BannerView::LoadAd(const AdRequest& /*request*/) {
    AdCallLog::Record(kAdMobNetwork, "loadBanner");
    if (state_->destroyed) return;
    state_->loading = true;
    AdMobPostToViewAfter(state_, AdMobBehaviour().loadSeconds, [slot = slot_](AdViewState& s) {
        // Two LoadAd calls in a row report once: the first delivery clears loading and the second
        // stops here.
        if (s.destroyed || !s.loading) return;
        s.loading = false;
        s.loaded = true;
        // A Hide made while the load was pending wins: the banner is loaded but not shown.
        slot->shown = !s.hidden;
        if (s.events.loaded) s.events.loaded();
    });
}

void BannerView::Hide() {
    AdCallLog::Record(kAdMobNetwork, "hideBanner");
    state_->hidden = true;
    slot_->shown = false;
}

void BannerView::Destroy() {
    AdCallLog::Record(kAdMobNetwork, "destroyBanner");
    // Makes a load that is still pending stop when it arrives, and later LoadAd calls return after
    // logging.
    state_->destroyed = true;
    state_->loading = false;
    slot_->shown = false;
}

bool BannerView::IsLoaded() const {
    return state_->loaded;
}
bool BannerView::IsVisible() const {
    return slot_->shown;
}
bool BannerView::IsDestroyed() const {
    return state_->destroyed;
}

InterstitialAd::InterstitialAd(std::string_view /*adUnitId*/) : state_(std::make_shared<AdViewState>()) {
    AdCallLog::Record(kAdMobNetwork, "createInterstitial");
}

InterstitialAd::~InterstitialAd() = default;

AdEventHandlers& InterstitialAd::Events() {
    return state_->events;
}

void InterstitialAd::LoadAd(const AdRequest& /*request*/) {
    AdCallLog::Record(kAdMobNetwork, "loadInterstitial");
    // One load at a time, and none once loaded; a load without fill leaves both flags false, so it
    // can be tried again.
    if (state_->loading || state_->loaded) return;
    state_->loading = true;
    AdMobPostToViewAfter(state_, AdMobBehaviour().loadSeconds, [](AdViewState& s) {
        s.loading = false;
        // Readiness is read at delivery, not when LoadAd is called, so a setting changed during
        // the wait counts.
        if (AdMobBehaviour().interstitialReady) {
            s.loaded = true;
            if (s.events.loaded) s.events.loaded();
        } else if (s.events.failedToLoad) {
            s.events.failedToLoad(std::string(kNoFill));
        }
    });
}

bool InterstitialAd::IsLoaded() const {
    AdCallLog::Record(kAdMobNetwork, "isLoaded");
    // An interstitial shows once: after a successful Show it no longer counts as loaded.
    return state_->loaded && !state_->shown;
}

void InterstitialAd::Show() {
    AdCallLog::Record(kAdMobNetwork, "showInterstitial");
    if (!state_->loaded || state_->shown) return;
    // An ad on screen stays with the SDK until it closes, even when the game drops its handle.
    const bool up = AdScreen::ShowFullScreen(std::string(kAdMobNetwork), "interstitial",
                                             AdMobBehaviour().showSeconds, [state = state_](bool) {
                                                 if (state->events.closed) state->events.closed();
                                             });
    // Another full-screen ad is up; shown stays false, so this one can still be shown later.
    if (!up) return;
    state_->shown = true;
    // Posted instead of called, so opening never arrives inside Show itself.
    AdEvents::Post([state = state_] {
        if (state->events.opening) state->events.opening();
    });
}

}  // namespace hc::AdMob
