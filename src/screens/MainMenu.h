#pragma once
// The main menu of the menu scene: its named buttons (start over or continue into the character
// selection, settings with quality and volume, rating, more games) and a rewarded video for coins.
// Every visit forces the high quality level, keeps the screen awake and plays the menu music.
#include <string>
#include <string_view>

#include "platform/ads/VideoAdService.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hc {

class ObjectSelection;
class SoundManger;
class UIImage;
class UISlider;

class MainMenu : public Component {
  public:
    Ref<GameObject> mainMenu;
    Ref<GameObject> settingPannel;
    Ref<UISlider> soundBar;
    Ref<GameObject> selectionPannel;
    Ref<GameObject> lostDataPannel;
    Ref<SoundManger> soundManager;
    int qualityLevel = 0;
    Ref<ObjectSelection> selection;
    Ref<UIImage> lowQualBtn;
    Ref<UIImage> midQualBtn;
    Ref<UIImage> highQualBtn;

    // Store pages: this app's ("<store>/store/apps/details?id=<package>") and the maker's.
    std::string storeAddress = "https://play.google.com";
    std::string packageId = "city.harbor.game";
    std::string developerId = "Harbor+City+Games";

    void Awake() override;
    void Update() override;

    void BtnClick(std::string name);
    void BtnWatchVideo();
    void ShowRewardedAd();
    void HandleShowResult(ShowResult result);
    void MoreGames();

    std::string RateUsUrl() const;
    std::string MoreGamesUrl() const;

  private:
    void SetQuality(int level, float low, float mid, float high);
    void Click();
};

}  // namespace hc
