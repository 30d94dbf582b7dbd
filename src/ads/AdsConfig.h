#pragma once
// The deployment's ad configuration: network identifiers and keys, the banner placement, the
// remote settings address and the address the connectivity check pings. Filled from the user's
// settings file; nothing is built in, so an unconfigured game asks no server for anything.
#include <string>

#include "ads/BannerPlacement.h"

namespace hc {

struct AdsConfig {
    BannerPosition bannerPosition = BannerPosition::Bottom;
    BannerSize bannerSize = BannerSize::Banner;
    std::string chartboostId;
    std::string chartboostSignature;
    std::string adAppId;
    std::string adMobBanner;
    std::string adMobInterstitial;
    std::string adMobTestDevice;  // 15 decimal digits, or empty
    std::string applovinSdkKey;
    std::string videoAdsId;
    std::string remoteSettingsUrl;
    std::string pingAddress;  // dotted IPv4

    static AdsConfig& Current();
};

}  // namespace hc
