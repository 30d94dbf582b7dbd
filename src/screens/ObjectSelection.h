#pragma once
// The character selection of the menu scene: steps through the characters standing in the
// showroom while the menu camera glides to each, sells locked ones for coins and starts play in
// the scene that belongs to the chosen character.
//
// Ownership is one stored counter: characters 0 to "purchaseItem" are owned, and each purchase
// adds one whichever character was bought. The character shown is stored as the selected one at
// every step, locked or not.
#include <string>
#include <vector>

#include "platform/ads/VideoAdService.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace hc {

class MainMenuCamera;
class SoundManger;
class UIImage;
class UIText;

class ObjectSelection : public Component {
  public:
    std::vector<Ref<GameObject>> character;
    std::vector<int> price;
    int index = 0;
    Ref<GameObject> BtnNext;
    Ref<GameObject> BtnPrevious;
    Ref<GameObject> errorPannel;
    Ref<GameObject> buyButton;
    Ref<GameObject> pricePannel;
    Ref<GameObject> selectButton;
    Ref<GameObject> loadingPannel;
    Ref<UIImage> loadingbar;
    Ref<UIText> totalCoins;
    Ref<UIText> priceText;
    Ref<SoundManger> soundManager;
    std::vector<Ref<Transform>> camePosList;
    Ref<MainMenuCamera> mainMenuCamera;
    bool isLoading = false;

    void Awake() override;
    void Update() override;

    void ResetCameraPos();
    void nextButton();
    void PreviousButton();
    void Buy();
    void CancelBtn();
    void BtnWatchVideo();
    void SelectBtn();
    void WatchVideo();
    void ShowRewardedAd();
    void HandleShowResult(ShowResult result);

    // "GamePlay 2" for character 0, "GamePlay" for every other one.
    static std::string PlaySceneFor(int character);

  private:
    int Count() const { return static_cast<int>(character.size()); }
    void AimCamera(int at);
    void ShowOwnership();
    void ShowCoins();
    void Click();
    Task Load();
};

}  // namespace hc
