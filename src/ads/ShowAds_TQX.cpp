/*
 * Gives each button of the ad panel its own route to one network, apart from ShowRewardedAd, which
 * may fall back to a second. Awake fills the interstitial board's cache ahead of time, and a later
 * press shows what has arrived. Video service results come back through ResultCallback to
 * HandleShowResult, which pays the reward. The two sub-panels are closed before most video and
 * rewarded requests, so they do not stay open behind an ad.
 */
#include "ads/ShowAds_TQX.h"

#include "ads/AdMob_TQX.h"
#include "ads/ChartboostLocations.h"
#include "ads/RewardedVideo.h"
#include "platform/ads/AppLovin.h"
#include "platform/ads/Chartboost.h"
#include "platform/core/Log.h"

namespace hc {

namespace {
// A press that finds nothing cached shows nothing and only starts a load, so a later press can
// succeed.
void ShowAdsShowOrCache(std::string_view location) {
    if (Chartboost::HasInterstitial(location)) {
        Chartboost::ShowInterstitial(location);
    } else {
        Chartboost::CacheInterstitial(location);
    }
}
}  // namespace

void ShowAds_TQX::Awake() {
    for (std::string_view location : kChartboostLocations) {
        // Locations that already hold an ad are left alone, so a panel created again asks only for
        // the missing ones.
        if (Chartboost::HasInterstitial(location)) continue;
        Chartboost::CacheInterstitial(location);
        if (location == kMainMenuStart) Log::Info("Cache ChartBoost MM Start");
    }
}

void ShowAds_TQX::ChartBoostMMEnd() {
    ShowAdsShowOrCache(kMainMenuEnd);
}
void ShowAds_TQX::ChartBoostGLEnd() {
    ShowAdsShowOrCache(kGameLoopEnd);
}
void ShowAds_TQX::ChartBoostStatic() {
    ShowAdsShowOrCache(kStatic);
}

// Works like ShowAdsShowOrCache for the start location, with a log line for each outcome.
void ShowAds_TQX::ChartBoost() {
    Log::Info("ChartBoost MainMenuStart");
    if (Chartboost::HasInterstitial(kMainMenuStart)) {
        Chartboost::ShowInterstitial(kMainMenuStart);
        Log::Info("ChartBoost Shown MainMenuStart");
    } else {
        Log::Info("ChartBoost not available MainMenuStart");
        Chartboost::CacheInterstitial(kMainMenuStart);
    }
}

void ShowAds_TQX::AdMobBanner() {
    AdMob_TQX::RequestBanner();
}

void ShowAds_TQX::AdMobInterstitial() {
    // With nothing ready the press does nothing; unlike the board's buttons, it requests no load.
    if (AdMob_TQX::IsInterstitialReady()) AdMob_TQX::ShowInterstitial();
}

void ShowAds_TQX::HideAdMobBanner() {
    AdMob_TQX::HideBanner();
}
void ShowAds_TQX::DestroyAdMobBanner() {
    AdMob_TQX::DestroyBanner();
}

void ShowAds_TQX::ShowAppLovin() {
    if (AppLovin::HasPreloadedInterstitial()) AppLovin::ShowInterstitial();
}

// Takes no callback: the reward is paid by Lovin_TQX when the approval event arrives.
void ShowAds_TQX::ShowAppLovinRewarded() {
    HideSubPanels();
    if (AppLovin::IsIncentInterstitialReady()) AppLovin::ShowRewardedInterstitial();
}

void ShowAds_TQX::ShowAppLovinBanner() {
    AppLovin::ShowAd(AppLovin::kCenter, AppLovin::kBottom);
}
void ShowAds_TQX::HideAppLovinBanner() {
    AppLovin::HideAd();
}
// The network keeps one banner per run; there is nothing to destroy.
void ShowAds_TQX::DestroyAppLovinBanner() {}

void ShowAds_TQX::ShowVideoAds() {
    HideSubPanels();
    if (VideoAdService::IsReady()) {
        // HideSubPanels has just closed this panel; it opens again only when an ad is really about
        // to show.
        if (simple) simple->SetActive(true);
        VideoAdService::Show();
    }
}

void ShowAds_TQX::ShowVideoAdsRewardedAd() {
    HideSubPanels();
    // Asks the video service alone, without the fallback that ShowRewardedAd has.
    if (VideoAdService::IsReady(VideoAdService::kRewardedPlacement)) {
        VideoAdService::Show(VideoAdService::kRewardedPlacement, ResultCallback());
    }
}

// That network has no binding on this platform: its buttons only close the panels.
void ShowAds_TQX::ShowVungle() {
    HideSubPanels();
}
void ShowAds_TQX::VungleRewarded() {
    HideSubPanels();
}

void ShowAds_TQX::EnableRewarded() {
    if (rewarded) rewarded->SetActive(true);
}

void ShowAds_TQX::EnableSimple() {
    if (simple) simple->SetActive(true);
}

// Leaves the sub-panels as they are. If the second network takes over, HandleShowResult is not
// called for that ad.
void ShowAds_TQX::ShowRewardedAd() {
    RewardedVideo::Request(ResultCallback());
}

void ShowAds_TQX::HandleShowResult(ShowResult result) {
    RewardedVideo::HandleResult(result, RewardedVideo::GrantOrder::LogThenGrant);
}

void ShowAds_TQX::HideSubPanels() {
    if (rewarded) rewarded->SetActive(false);
    if (simple) simple->SetActive(false);
}

// The lambda holds a Ref rather than a bare this, so it can tell whether the panel still exists
// when the video ends.
std::function<void(ShowResult)> ShowAds_TQX::ResultCallback() {
    // The result may come after this panel is gone: then it is dropped.
    return [self = Ref<ShowAds_TQX>(this)](ShowResult result) {
        if (self) self->HandleShowResult(result);
    };
}

}  // namespace hc
