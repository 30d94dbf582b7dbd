#pragma once
// Rewarded video without a component: any screen can ask for one and have it paid.
#include "platform/ads/VideoAdService.h"

namespace hc {

class VideoAdsController {
  public:
    // Tries the engine's video service first, then the second network's rewarded interstitial
    // (which pays through its own event). Sets no reward code: the caller's screen did.
    static void ShowRewardedAd();
    static void HandleShowResult(ShowResult result);
};

}  // namespace hc
