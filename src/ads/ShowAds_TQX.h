#pragma once
// Ad panel whose buttons each ask one network for one kind of ad.
#include <functional>

#include "platform/ads/VideoAdService.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hc {

class ShowAds_TQX : public Component {
  public:
    Ref<GameObject> simple;    // plain-ad sub-panel
    Ref<GameObject> rewarded;  // rewarded-ad sub-panel

    // Asks the interstitial board to cache one at each of its locations.
    void Awake() override;

    void ChartBoostMMEnd();
    void ChartBoostGLEnd();
    void ChartBoostStatic();
    void ChartBoost();

    void AdMobBanner();
    void AdMobInterstitial();
    void HideAdMobBanner();
    void DestroyAdMobBanner();

    void ShowAppLovin();
    void ShowAppLovinRewarded();
    void ShowAppLovinBanner();
    void HideAppLovinBanner();
    void DestroyAppLovinBanner();

    void ShowVideoAds();
    void ShowVideoAdsRewardedAd();
    void ShowVungle();
    void VungleRewarded();

    void EnableRewarded();
    void EnableSimple();

    void ShowRewardedAd();
    void HandleShowResult(ShowResult result);

  private:
    void HideSubPanels();
    std::function<void(ShowResult)> ResultCallback();
};

}  // namespace hc
