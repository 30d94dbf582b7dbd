/*
 * Tries to show an ad when the component is enabled, chosen by adLocation. Enabling starts a
 * connectivity check that answers by callback: a good answer goes to AdsCall, a bad one straight
 * to the AdMob step. Main menu, selection and pause use a fixed order of networks, while the end
 * of a game walks the AdPriority values. That walk recurses through AdSequence, AdCallMnager, a
 * network step and NextStep, with count as its position; a shown ad sets count back to 0.
 */
#include "ads/AdsCaller_TQX.h"

#include <exception>

#include "ads/AdMob_TQX.h"
#include "ads/AdsIds_TQX.h"
#include "ads/ChartboostLocations.h"
#include "ads/CheckInternetConnectivity_TQX.h"
#include "platform/ads/AppLovin.h"
#include "platform/ads/Chartboost.h"
#include "platform/ads/VideoAdService.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/net/Reachability.h"
#include "platform/store/PlayerPrefs.h"

namespace hc {

namespace {
// Highest count with a priority of its own, AdPriority3. NextStep may still raise count to 4,
// where AdSequence does nothing and the walk ends.
constexpr int kAdsCallerLastStep = 3;

// A network binding may throw; the ad is lost, the game goes on.
template <class F>
void AdsCallerGuarded(F&& run) {
    // Guards nest during a walk and the innermost one catches: a step whose network throws does
    // not reach NextStep, so the walk ends there with count unchanged.
    try {
        run();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}
}  // namespace

void AdsCaller_TQX::OnEnable() {
    WaitToAdLoad();
}

void AdsCaller_TQX::WaitToAdLoad() {
    if (Reachability::Current() == NetworkReachability::NotReachable) return;
    CheckInternetConnectivity_TQX* check = CheckInternetConnectivity_TQX::Shared();
    if (!check) {
        Log::Warning("AdsCaller_TQX: no connectivity check in the scene");
        return;
    }
    // The answer may come after this component is gone, so the callback holds a Ref and tests it
    // before use.
    check->CheckInternetConnection(
        [self = Ref<AdsCaller_TQX>(this)](bool good, const std::shared_ptr<Ping>& ping) {
            if (self) self->InternetResponce(good, ping);
        });
}

// A bad answer skips AdsCall, so the board flags and adsCount stay as they were. AdmobInterstitail
// can still move on to other networks through NextStep when its own ad is not ready.
void AdsCaller_TQX::InternetResponce(bool good, const std::shared_ptr<Ping>& /*ping*/) {
    if (good) {
        AdsCall();
    } else {
        AdmobInterstitail();
    }
}

void AdsCaller_TQX::AdsCall() {
    switch (adLocation) {
        case AdLocation::MainMenu:
            SetBoardFlags(true, false, false, false);
            // The first visit of a run shows nothing.
            if (AdsIds_TQX::adsCount > 0) {
                // adsCount is shared between places: a selection or game end earlier in the run
                // has already raised it, so even a first menu visit after that gets here.
                ShowMainMenuAd();
            } else {
                AdsIds_TQX::adsCount = 1;
            }
            break;
        case AdLocation::Selection:
            ++AdsIds_TQX::adsCount;
            ShowSelectionAd();
            break;
        case AdLocation::Pause:
            SetBoardFlags(false, false, false, true);
            // A std::exception from a network is caught inside this call, so a failed ad does not
            // keep the time scale from being set below.
            ShowPauseAd();
            // The answer can come after the player closed the pause panel: stopping time then
            // would freeze play with nothing on screen to resume it.
            if (IsActiveAndEnabled()) Time::setTimeScale(0);
            break;
        case AdLocation::GameEnd:
            PlayerPrefs::SetInt("AdsShow", 1);
            // Must come before AdSequence, because AdCallMnager reads isGameLoopEnd to choose the
            // Chartboost location.
            SetBoardFlags(false, false, true, false);
            AdSequence();
            ++AdsIds_TQX::adsCount;
            break;
    }
}

void AdsCaller_TQX::SetBoardFlags(bool mainMenuEnd, bool mainMenuStart, bool gameLoopEnd,
                                  bool isStaticLocation) {
    isMainMenuEnd = mainMenuEnd;
    isMainMenuStart = mainMenuStart;
    isGameLoopEnd = gameLoopEnd;
    isStatic = isStaticLocation;
}

// On a miss at showAt, Chartboost is asked to cache cacheAt and AdMob fills in now if it is ready.
// With CB_Promotion off, Chartboost is not asked at all.
void AdsCaller_TQX::ShowBoardThenAdMob(std::string_view showAt, std::string_view cacheAt) {
    AdsCallerGuarded([&] {
        if (AdsIds_TQX::CB_Promotion && Chartboost::HasInterstitial(showAt)) {
            Chartboost::ShowInterstitial(showAt);
            return;
        }
        if (AdsIds_TQX::CB_Promotion) Chartboost::CacheInterstitial(cacheAt);
        if (AdMob_TQX::IsInterstitialReady()) AdMob_TQX::ShowInterstitial();
    });
}

void AdsCaller_TQX::ShowMainMenuAd() {
    ShowBoardThenAdMob(kMainMenuEnd, kMainMenuEnd);
}

void AdsCaller_TQX::ShowSelectionAd() {
    ShowBoardThenAdMob(kStatic, kMainMenuEnd);
}

// Has no guard of its own, so callers wrap it. A miss at AppLovin starts its preload for a later
// call, then AdMob is tried.
void AdsCaller_TQX::ShowVideoThenLovinThenAdMob() {
    if (VideoAdService::IsReady()) {
        VideoAdService::Show();
    } else if (AppLovin::HasPreloadedInterstitial()) {
        AppLovin::ShowInterstitial();
    } else {
        AppLovin::PreloadInterstitial();
        if (AdMob_TQX::IsInterstitialReady()) AdMob_TQX::ShowInterstitial();
    }
}

void AdsCaller_TQX::ShowPauseAd() {
    AdsCallerGuarded([&] { ShowVideoThenLovinThenAdMob(); });
}

void AdsCaller_TQX::ShowGameEndAd() {
    AdsCallerGuarded([&] {
        if (AdsIds_TQX::CB_Promotion && Chartboost::HasInterstitial(kGameLoopEnd)) {
            Chartboost::ShowInterstitial(kGameLoopEnd);
            return;
        }
        if (AdsIds_TQX::CB_Promotion) Chartboost::CacheInterstitial(kGameLoopEnd);
        ShowVideoThenLovinThenAdMob();
    });
}

// Example: with count 0, AdPriority0 = 1 and AdPriority1 = 3, AdMob is asked first; if it is not
// ready, NextStep makes count 1 and AppLovin is asked. If that has an ad, it is shown and count
// returns to 0.
void AdsCaller_TQX::AdSequence() {
    AdsCallerGuarded([&] {
        switch (count) {
            case 0:
                AdCallMnager(AdsIds_TQX::AdPriority0);
                break;
            case 1:
                AdCallMnager(AdsIds_TQX::AdPriority1);
                break;
            case 2:
                AdCallMnager(AdsIds_TQX::AdPriority2);
                break;
            case 3:
                AdCallMnager(AdsIds_TQX::AdPriority3);
                break;
            default:
                break;
        }
    });
}

void AdsCaller_TQX::AdCallMnager(int network) {
    AdsCallerGuarded([&] {
        switch (network) {
            case 0:
                // isGameLoopEnd wins over isStatic. With neither set, nothing is shown and the
                // walk stops, as NextStep is not called.
                if (isGameLoopEnd) {
                    ChartBoostInterstitalGameLoopEnd();
                } else if (isStatic) {
                    ChartBoostInterstitalStatic();
                }
                break;
            case 1:
                AdmobInterstitail();
                break;
            case 2:
                VideoAdsInterstitail();
                break;
            case 3:
                ApplovinInterstial();
                break;
            default:
                break;
        }
    });
}

void AdsCaller_TQX::NextStep() {
    if (count > kAdsCallerLastStep) return;
    ++count;
    AdSequence();
}

// Unlike ShowBoardThenAdMob, a miss here requests no caching and only moves the walk on. Calls
// from AdCallMnager run under its guard; this method adds none.
void AdsCaller_TQX::ChartBoostStep(std::string_view location) {
    if (AdsIds_TQX::CB_Promotion && Chartboost::HasInterstitial(location)) {
        Chartboost::ShowInterstitial(location);
        count = 0;
        return;
    }
    NextStep();
}

void AdsCaller_TQX::ChartBoostInterstitalGameLoopEnd() {
    ChartBoostStep(kGameLoopEnd);
}
void AdsCaller_TQX::ChartBoostInterstitalStatic() {
    ChartBoostStep(kStatic);
}
void AdsCaller_TQX::ChartBoostInterstitalMainMenuEnd() {
    ChartBoostStep(kMainMenuEnd);
}
void AdsCaller_TQX::ChartBoostInterstitalMainMenuStart() {
    ChartBoostStep(kMainMenuStart);
}

void AdsCaller_TQX::AdmobInterstitail() {
    AdsCallerGuarded([&] {
        if (AdMob_TQX::IsInterstitialReady()) {
            AdMob_TQX::ShowInterstitial();
            count = 0;
            return;
        }
        NextStep();
    });
}

void AdsCaller_TQX::VideoAdsInterstitail() {
    AdsCallerGuarded([&] {
        if (VideoAdService::IsReady()) {
            VideoAdService::Show();
            count = 0;
            return;
        }
        NextStep();
    });
}

void AdsCaller_TQX::ApplovinInterstial() {
    AdsCallerGuarded([&] {
        if (AppLovin::HasPreloadedInterstitial()) {
            AppLovin::ShowInterstitial();
            count = 0;
            return;
        }
        // Preloading starts before the next network is tried, so an ad may be ready when a later
        // walk reaches this step.
        AppLovin::PreloadInterstitial();
        NextStep();
    });
}

}  // namespace hc
