/*
 * Copies the ad configuration in two stages: Configure fills this component's fields, and Awake
 * then passes them on through the static fields of the adapters. Configure therefore has to run
 * before Awake, or the adapters receive the field defaults. Awake also settles the shared network
 * order, from the stored remote settings when the device is online and from the fixed defaults
 * when it is not.
 */
#include "ads/AdsIds_TQX.h"

#include "ads/AdMob_TQX.h"
#include "ads/AdsConfig.h"
#include "ads/Lovin_TQX.h"
#include "platform/ads/VideoAdService.h"
#include "platform/net/NetworkService.h"
#include "platform/net/Reachability.h"
#include "platform/net/RemoteSettings.h"

namespace hc {

void AdsIds_TQX::Configure() {
    const AdsConfig& config = AdsConfig::Current();
    bannerPosition = config.bannerPosition;
    bannerSize = config.bannerSize;
    chartboostId = config.chartboostId;
    chartboostSignature = config.chartboostSignature;
    adAppId = config.adAppId;
    adMobBanner = config.adMobBanner;
    adMobInterstitial = config.adMobInterstitial;
    applovinSdkKey = config.applovinSdkKey;
    videoAdsId = config.videoAdsId;
    remoteSettingsUrl = config.remoteSettingsUrl;
    // Goes straight to the adapter, as this component has no field for it; Awake does not set it
    // again.
    AdMob_TQX::testDeviceId = config.adMobTestDevice;
}

void AdsIds_TQX::Awake() {
    if (Reachability::Current() != NetworkReachability::NotReachable) {
        // Each fallback equals the step's own number, so with no stored settings the order is 0,
        // 1, 2, 3, 4, the same as UseDefaultOrder gives.
        AdPriority0 = RemoteSettings::GetInt("AdPriority0", 0);
        AdPriority1 = RemoteSettings::GetInt("AdPriority1", 1);
        AdPriority2 = RemoteSettings::GetInt("AdPriority2", 2);
        AdPriority3 = RemoteSettings::GetInt("AdPriority3", 3);
        AdPriority4 = RemoteSettings::GetInt("AdPriority4", 4);
        CB_Promotion = RemoteSettings::GetBool("CB_promotion", false);
        // Reads use the copy of the last fetch; this run's fetch serves the next start.
        if (!fetchStarted_ && !remoteSettingsUrl.empty()) {
            // The flag is set only once a service took the request, so without one a later Awake
            // tries again.
            if (NetworkService* network = NetworkService::Current()) {
                network->FetchRemoteSettings(remoteSettingsUrl);
                fetchStarted_ = true;
            }
        }
    } else {
        UseDefaultOrder();
    }
    AdMob_TQX::bannerPosition = bannerPosition;
    AdMob_TQX::bannerSize = bannerSize;
    VideoAdService::Initialize(videoAdsId, false);
    AdMob_TQX::bannerID = adMobBanner;
    AdMob_TQX::interstitialID = adMobInterstitial;
    AdMob_TQX::appId = adAppId;
    Lovin_TQX::sdkKey = applovinSdkKey;
}

void AdsIds_TQX::UseDefaultOrder() {
    AdPriority0 = 0;
    AdPriority1 = 1;
    AdPriority2 = 2;
    AdPriority3 = 3;
    AdPriority4 = 4;
    CB_Promotion = false;
}

// Clearing fetchStarted_ as well lets the next Awake fetch the settings again.
void AdsIds_TQX::ResetShared() {
    UseDefaultOrder();
    adsCount = 0;
    fetchStarted_ = false;
}

}  // namespace hc
