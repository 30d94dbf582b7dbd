#pragma once
// The screen where the player watches rewarded videos for coins: four offers, each paying its
// reward once its set number of finished videos is reached, then counting again from 0. The
// counters live in the progress store ("GetWatchVideo1" to "GetWatchVideo4"), so they survive
// restarts.
//
// Opened on its own it replaces the HUD's main layer and pauses the game; opened from the gun store
// (GlobalConstant::isGunStor) it closes back to the gun store and leaves the pause to it. A video
// is only asked for with the network reachable; otherwise the error panel shows. The reward code
// (GlobalConstant::watchVideo) names the offer, and the payout comes back through
// Data_TQX::RewardedAdWatched into WatchNSuccess.
#include <array>
#include <string>
#include <vector>

#include "platform/ads/VideoAdService.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hc {

class SoundManger;
class UIText;

class WatchVideoStore : public Component {
  public:
    static constexpr int kOffers = 4;

    std::array<int, kOffers> numberOfvideo{3, 5, 7, 10};
    std::vector<int> reward{100, 250, 500, 1000};
    std::array<Ref<UIText>, kOffers> watchvideoCount;
    std::array<Ref<UIText>, kOffers> TotalWatchVideoText;
    std::vector<Ref<UIText>> rewardText;  // one per reward
    Ref<UIText> money;
    Ref<GameObject> videoStore;
    Ref<GameObject> mainPannel;
    Ref<GameObject> gunStore;
    Ref<GameObject> erroPanel;
    Ref<SoundManger> soundmanager;  // found at start

    void Start() override;
    void Update() override;

    // "watc1" ... "watc4", "BtnWatchVideoPannel", "btnCancel", "btnErrorOk"; other names do nothing.
    void BtnClick(std::string name);

    void Watch1Success();
    void Watch2Success();
    void Watch3Success();
    void Watch4Success();

    // The engine's video service first, else the second network's rewarded interstitial.
    void ShowRewardedAd();
    void HandleShowResult(ShowResult result);

  private:
    void Watch(int offer);
    void Open();
    void Close();
    void Pay(int offer);
    void ShowMoney();
    void Click();
};

}  // namespace hc
