#pragma once
// Hands the ad identifiers of its scene object to the network adapters and the video service,
// and fills the shared ad order from the remote settings. Must be created before the adapters
// begin: they read the identifiers then.
#include <string>

#include "ads/BannerPlacement.h"
#include "platform/core/Component.h"

namespace hc {

class AdsIds_TQX : public Component {
  public:
    BannerPosition bannerPosition = BannerPosition::Bottom;
    BannerSize bannerSize = BannerSize::Banner;
    std::string chartboostId;
    std::string chartboostSignature;
    std::string adAppId;
    std::string adMobBanner;
    std::string adMobInterstitial;
    std::string applovinSdkKey;
    std::string videoAdsId;
    // Where a fresh copy of the remote settings is fetched from, for the next reads (empty: never).
    std::string remoteSettingsUrl;

    // Network tried at each step of the ad sequence: 0 board, 1 banner network, 2 video service,
    // 3 rewarded network; anything else ends the sequence there.
    static inline int AdPriority0 = 0;
    static inline int AdPriority1 = 1;
    static inline int AdPriority2 = 2;
    static inline int AdPriority3 = 3;
    static inline int AdPriority4 = 4;
    static inline bool CB_Promotion = false;
    static inline int adsCount = 0;

    void Awake() override;

    // Fills the fields from the deployment's configuration (scene setup).
    void Configure();
    static void ResetShared();

  private:
    static void UseDefaultOrder();
    static inline bool fetchStarted_ = false;
};

}  // namespace hc
