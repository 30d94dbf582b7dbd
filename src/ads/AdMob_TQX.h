#pragma once
// The banner side of the first ad network's adapter: one banner view for the whole run.
#include <memory>
#include <string>

#include "platform/ads/BannerStandIn.h"

namespace hc {

class AdMob_TQX {
public:
    static inline std::unique_ptr<BannerStandIn> bannerView;
    static inline std::string bannerID;
    static inline std::string bannerPosition = "Bottom";

    // Replaces any earlier banner view (also a destroyed one) with a new, loading one.
    static void RequestBanner();
    static void HideBanner();
    // The view is destroyed; the reference stays.
    static void DestroyBanner();
};

}  // namespace hc
