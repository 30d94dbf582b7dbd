#pragma once
// The gun store, opened from the HUD's shop button while the player stands at a gun-shop point.
//
// A camera of its own looks at a rack of items: guns (indices 0 to 4) and ammunition packs (5, 6,
// 7 give 100, 500 and 1000 rounds). The shown item glides from its rack place to the display point
// in front of the camera (a lerp with factor dt x 5 each frame, so it closes 5/s of the remaining
// gap) and turns 20 degrees a second about the downward vertical; browsing snaps every item back.
//
// Buying spends coins (a balance equal to the price is enough). A gun is owned from then on: its
// index is appended to the stored "PurchasedItem" list in order of purchase, it becomes the stored
// gun, the player's weapon launcher gets the new list with the first gun bought in hand, the
// shoot-mode touch zone (2) comes on, and it brings 50 rounds. Packs can be bought again and again.
// Too few coins shows the error panel and changes nothing.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/UITexture.h"

namespace hc {

class SoundManger;
class TouchControls;
class UIImage;
class UIText;
class WeaponLauncher;

class Store : public Component {
  public:
    static constexpr int kGunCount = 5;
    static constexpr int kRoundsWithGun = 50;
    static constexpr float kTurnDegreesPerSecond = 20;
    static constexpr float kGlideRate = 5;

    // Parallel tables: display object, name, price, rack place, detail picture.
    std::vector<Ref<GameObject>> Items;
    std::vector<std::string> ItemName;
    std::vector<int> price;
    std::vector<Ref<Transform>> ItemsPos;
    std::vector<UITexture> sprit_Detail;
    int index = 0;
    Ref<GameObject> errorPannel;
    Ref<GameObject> buyButton;
    Ref<GameObject> pricePannel;
    Ref<UIText> totalCoins;
    Ref<UIText> priceText;
    Ref<UIText> item_name;
    Ref<UIText> ammo;
    Ref<UIImage> imageDetail;
    Ref<Transform> targetPos;
    Ref<GameObject> MainCamera;  // the main camera's object when left empty
    Ref<GameObject> weaponCamera;
    Ref<GameObject> weaponMenu;
    Ref<GameObject> MainControl;
    Ref<GameObject> WatchVideoPannel;
    Ref<GameObject> gunStor;
    // Found when first needed when the scene leaves them empty (the player is created after the scene).
    Ref<TouchControls> touchControl;
    Ref<WeaponLauncher> weaponController;
    std::vector<int> purcaseItemindexList;
    std::vector<int> purchasedItemList;
    Ref<SoundManger> soundManager;

    void Awake() override;
    void Update() override;

    // Opens the store at item 0.
    void GunsResetPostion();
    void nextButton();
    void PreviousButton();
    void Buy();
    void CancelBtn();
    void WatchVideo();
    void Close();

    static int RoundsOfPack(int index);

  private:
    int LastIndex() const;
    void ResetRack();
    void ShowItem();
    void ShowBuyPanel();
    void ArmPlayer();
    void EnableShootZone();
    void Click();
};

}  // namespace hc
