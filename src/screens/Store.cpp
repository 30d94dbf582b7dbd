/*
 * Runs the gun store from opening to closing. GunsResetPostion switches to the store camera and
 * shows item 0; the arrow buttons then move the index, and each step puts the rack back, changes
 * the picture and refreshes the buy panel. Update animates the item at the index and rewrites the
 * labels, so the other methods need not touch the coin or ammunition text. Buy works on the stored
 * data first and then passes the new gun list to the player's launcher. Close gives the view back
 * to the main camera.
 */
#include "screens/Store.h"

#include <algorithm>

#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "hud/SoundManger.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace hc {

namespace {

constexpr int kShootModeZone = 2;

void SetGunStorePanel(const Ref<GameObject>& panel, bool shown) {
    if (GameObject* p = panel.Get()) p->SetActive(shown);
}

void SetGunStoreLabel(const Ref<UIText>& label, std::string text) {
    if (UIText* t = label.Get()) t->text = std::move(text);
}

bool Owns(const std::vector<int>& list, int item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The player's own launcher: the player is created when play starts, after the store.
WeaponLauncher* FindPlayerLauncher() {
    GameObject* player = Engine::Current().FindWithTag("Player");
    if (!player) return nullptr;
    // The player's children can hold launchers that are not marked as the player's, so the flag
    // decides and not the first one found.
    for (WeaponLauncher* launcher : player->GetComponentsInChildren<WeaponLauncher>()) {
        if (launcher->isPlayer) return launcher;
    }
    return nullptr;
}

}  // namespace

// An index that is not a pack, guns included, gives 0 rounds.
int Store::RoundsOfPack(int item) {
    switch (item) {
        case 5:
            return 100;
        case 6:
            return 500;
        case 7:
            return 1000;
        default:
            return 0;
    }
}

void Store::Awake() {
    if (!soundManager) soundManager = Engine::Current().FindObjectOfType<SoundManger>();
    if (!ItemName.empty()) SetGunStoreLabel(item_name, ItemName.front());
    if (UIImage* image = imageDetail.Get(); image && !sprit_Detail.empty())
        image->sprite = sprit_Detail.front();
    GlobalConstant::isbuyItem = false;
    purcaseItemindexList = Data::Instance().GetPurchaseItemList();
    SetGunStoreLabel(totalCoins, std::to_string(Data::Instance().GetCoins()));
}

void Store::Update() {
    // With an empty rack LastIndex is -1, so even index 0 stops here, before the table is read.
    if (index < 0 || index > LastIndex()) return;
    const auto i = static_cast<size_t>(index);
    const float dt = Time::deltaTime();
    GameObject* item = Items[i].Get();
    // At 20 degrees a second a full turn takes 18 seconds; a frame of 0.02 s turns the item by 0.4
    // degrees.
    if (item) item->transform().Rotate(Vec::kDown * (dt * kTurnDegreesPerSecond));
    SetGunStoreLabel(totalCoins, std::to_string(Data::Instance().GetCoins()));
    if (i < ItemName.size()) SetGunStoreLabel(item_name, ItemName[i]);
    SetGunStoreLabel(ammo, std::to_string(GlobalConstant::ammoCount));
    if (item && targetPos) {
        Transform& t = item->transform();
        // A frame of 0.02 s gives a factor of 0.1: from 1 unit away the item moves 0.1, then 0.09,
        // slowing as it nears the display point.
        t.SetPosition(Vec::Lerp(t.Position(), targetPos->Position(), dt * kGlideRate));
    }
}

int Store::LastIndex() const {
    return static_cast<int>(Items.size()) - 1;
}

void Store::ResetRack() {
    // The shorter table sets the limit; an item without a rack place stays where it is.
    const size_t n = std::min(Items.size(), ItemsPos.size());
    for (size_t j = 0; j < n; ++j) {
        GameObject* item = Items[j].Get();
        Transform* place = ItemsPos[j].Get();
        if (item && place) item->transform().SetPositionAndRotation(place->Position(), place->Rotation());
    }
}

void Store::ShowItem() {
    if (UIImage* image = imageDetail.Get();
        image && index >= 0 && static_cast<size_t>(index) < sprit_Detail.size())
        image->sprite = sprit_Detail[static_cast<size_t>(index)];
}

void Store::ShowBuyPanel() {
    // Reads the member copy of the owned list, so callers refresh that copy first. Only guns enter
    // the list, which keeps the packs buyable.
    const bool buyable = !Owns(purchasedItemList, index);
    SetGunStorePanel(buyButton, buyable);
    SetGunStorePanel(pricePannel, buyable);
    if (buyable && index >= 0 && static_cast<size_t>(index) < price.size())
        SetGunStoreLabel(priceText, std::to_string(price[static_cast<size_t>(index)]));
}

void Store::GunsResetPostion() {
    // Looked up before the camera is switched off, and kept so that Close can switch the same
    // object back on.
    if (!MainCamera) {
        if (Camera* main = Camera::main()) MainCamera = &main->gameObject();
    }
    SetGunStorePanel(MainCamera, false);
    SetGunStorePanel(weaponCamera, true);
    purchasedItemList = Data::Instance().GetPurchaseItemList();
    index = 0;
    ShowItem();
    ShowBuyPanel();
    ResetRack();
}

void Store::nextButton() {
    if (index + 1 > LastIndex()) {
        // With an empty rack LastIndex is -1, and the index is held at 0 instead.
        index = std::max(LastIndex(), 0);
        return;
    }
    ++index;
    ShowItem();
    Log::Info(index);
    // Sends the item that was on display back to its place; the new one starts its glide from the
    // rack in the next Update.
    ResetRack();
    purchasedItemList = Data::Instance().GetPurchaseItemList();
    ShowBuyPanel();
    Click();
}

void Store::PreviousButton() {
    if (index - 1 < 0) {
        index = 0;
        return;
    }
    --index;
    ShowItem();
    ResetRack();
    Log::Info(Data::Instance().GetPlayer(), "PlayerIndex");
    purchasedItemList = Data::Instance().GetPurchaseItemList();
    ShowBuyPanel();
    Click();
}

void Store::Buy() {
    Data& data = Data::Instance();
    // Nothing is sold outside the tables, and an owned gun never twice (its button is hidden, but a
    // second sale would only take coins).
    const bool sellable = index >= 0 && index <= LastIndex() && static_cast<size_t>(index) < price.size() &&
                          !(index < kGunCount && Owns(data.GetPurchaseItemList(), index));
    if (!sellable) {
        Click();
        return;
    }
    const int cost = price[static_cast<size_t>(index)];
    // At a price of 500, a balance of 500 buys and leaves 0, while 499 only opens the error panel.
    if (data.GetCoins() < cost) {
        SetGunStorePanel(errorPannel, true);
        Click();
        return;
    }
    // Coins are taken only after both checks have passed, so a refused purchase leaves the balance
    // alone.
    data.SetCoins(data.GetCoins() - cost);
    if (index < kGunCount) {
        SetGunStorePanel(buyButton, false);
        SetGunStorePanel(pricePannel, false);
        data.SetGuns(index);
        EnableShootZone();
        // Starts from the stored list and not from the member copy, so that saving cannot drop an
        // earlier purchase. With 2 stored, buying gun 0 saves 2, 0.
        purcaseItemindexList = data.GetPurchaseItemList();
        purcaseItemindexList.push_back(index);
        data.SetPurchasedItemList(purcaseItemindexList);
        GlobalConstant::isbuyItem = true;
        // ArmPlayer works from this copy, so it has to include the new gun before the call.
        purchasedItemList = data.GetPurchaseItemList();
        ArmPlayer();
        GlobalConstant::ammoCount += kRoundsWithGun;
    } else {
        GlobalConstant::ammoCount += RoundsOfPack(index);
        // An empty list means that no gun sale has switched the zone on, so the pack does it.
        if (purcaseItemindexList.empty()) EnableShootZone();
    }
    Click();
}

void Store::ArmPlayer() {
    // The launcher is looked up again at each purchase until one is found, then kept.
    if (!weaponController) weaponController = FindPlayerLauncher();
    WeaponLauncher* launcher = weaponController.Get();
    // Without a player in the scene the launcher is left out, but the purchase is already stored.
    if (!launcher || purchasedItemList.empty()) return;
    launcher->ownedGuns = purchasedItemList;
    // The first gun bought is the one drawn, whichever was bought now.
    launcher->currentWeapon = purchasedItemList.front();
}

void Store::EnableShootZone() {
    // Found once and then kept; if there are no touch controls, the purchase goes on without them.
    if (!touchControl) touchControl = Engine::Current().FindObjectOfType<TouchControls>();
    if (TouchControls* touch = touchControl.Get()) {
        touch->SetZoneHidden(kShootModeZone, false);
        touch->SetZoneEnabled(kShootModeZone, true);
    }
}

void Store::CancelBtn() {
    SetGunStorePanel(errorPannel, false);
    Click();
}

void Store::WatchVideo() {
    SetGunStorePanel(WatchVideoPannel, true);
    GlobalConstant::isGunStor = true;
    SetGunStorePanel(gunStor, false);
}

// Reverses the camera switch made by GunsResetPostion, hides the weapon menu, brings the main
// controls back and clears the shopping-point flag.
void Store::Close() {
    SetGunStorePanel(weaponCamera, false);
    SetGunStorePanel(MainCamera, true);
    SetGunStorePanel(weaponMenu, false);
    SetGunStorePanel(MainControl, true);
    GlobalConstant::isOnGunShopingPoint = false;
    ResetRack();
    Click();
}

void Store::Click() {
    if (SoundManger* sound = soundManager.Get()) sound->BtnClickSound();
}

}  // namespace hc
