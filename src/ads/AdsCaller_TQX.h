#pragma once
// Decides which interstitial is shown when its panel (main menu, selection, pause, end of play)
// is enabled: after a connectivity check, a fixed order of networks for its location or, at the
// end of play, the remotely configured order until one network has an ad ready.
#include <memory>

#include "platform/core/Component.h"
#include "platform/net/Ping.h"

namespace hc {

enum class AdLocation { MainMenu = 0, Selection = 1, Pause = 2, GameEnd = 3 };

class AdsCaller_TQX : public Component {
  public:
    AdLocation adLocation = AdLocation::MainMenu;
    int count = 0;  // step of the ad sequence; back to 0 only when a step shows an ad
    bool isMainMenuEnd = false;
    bool isMainMenuStart = false;
    bool isGameLoopEnd = false;
    bool isStatic = false;

    void OnEnable() override;

    void WaitToAdLoad();
    void InternetResponce(bool good, const std::shared_ptr<Ping>& ping);
    void AdsCall();

    void ShowMainMenuAd();
    void ShowSelectionAd();
    void ShowPauseAd();
    void ShowGameEndAd();

    void AdSequence();
    void AdCallMnager(int network);

    void ChartBoostInterstitalGameLoopEnd();
    void ChartBoostInterstitalStatic();
    void ChartBoostInterstitalMainMenuEnd();
    void ChartBoostInterstitalMainMenuStart();
    void AdmobInterstitail();
    void VideoAdsInterstitail();
    void ApplovinInterstial();

  private:
    void SetBoardFlags(bool mainMenuEnd, bool mainMenuStart, bool gameLoopEnd, bool isStaticLocation);
    // The board's interstitial at `location` first (with promotion on), else the banner network's.
    void ShowBoardThenAdMob(std::string_view showAt, std::string_view cacheAt);
    void ShowVideoThenLovinThenAdMob();
    void ChartBoostStep(std::string_view location);
    // A step found nothing: the next one, while there is one.
    void NextStep();
};

}  // namespace hc
