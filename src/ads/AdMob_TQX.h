#pragma once
// Adapter of the banner and interstitial network: one banner view and one interstitial for the
// whole run, an interstitial always loading. Its scene object survives scene loads.
#include <memory>
#include <string>

#include "ads/BannerPlacement.h"
#include "platform/ads/AdMob.h"
#include "platform/core/Component.h"

namespace hc {

class AdMob_TQX : public Component {
  public:
    static inline std::unique_ptr<AdMob::BannerView> bannerView;  // kept after it is destroyed
    static inline std::unique_ptr<AdMob::InterstitialAd> interstitial;
    static inline std::string bannerID;
    static inline std::string interstitialID;
    static inline std::string appId;
    static inline BannerPosition bannerPosition = BannerPosition::Bottom;
    static inline BannerSize bannerSize = BannerSize::Banner;
    static inline AdBannerPosition adPosition = AdBannerPosition::Bottom;
    static inline AdBannerSize adSize = AdBannerSize::Banner;
    // Registered with every request; deployment configuration (empty: none).
    static inline std::string testDeviceId;

    void Start() override;

    // Replaces any earlier banner view (also a destroyed one) with a new, loading one.
    static void RequestBanner();
    static void HideBanner();
    // The view is destroyed; the reference stays.
    static void DestroyBanner();

    // Drops the current interstitial, whatever its state, for a new loading one.
    static void RequestInterstitial();
    // False also starts a new load.
    static bool IsInterstitialReady();
    // The next one starts loading while this one is on screen.
    static void ShowInterstitial();
    static AdMob::AdRequest createAdRequest();
};

}  // namespace hc
