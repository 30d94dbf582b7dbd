/*
 * Drives the weapon shop through opening, browsing, buying and closing, and checks what each step
 * leaves in the saved data, the global constants, the touch zones and the player's launcher. The
 * fixture builds the menu inactive, wires its panels, labels and rack by hand, and points
 * PlayerPrefs at an in-memory store. A test first calls Open(), then either presses the browse
 * buttons or sets the index through BuyItem(). Frames are run by hand with a fixed step, so the
 * glide can be checked against computed numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "core/GlobalConstantFields.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "screens/Store.h"

namespace hc {

// A rack of eight items (five guns, three packs) priced 100, 200, ... 800.
class GunStoreTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60;

    GunStoreTest() {
        // Global constants outlive a test, so they are put back before the store is built.
        ResetGlobalConstants();
        PlayerPrefs::Use(&prefs);
        GameObject& menu = engine.CreateGameObject("weaponMenu");
        // The menu is inactive while its references are filled in; Open() activates it once they
        // are set.
        menu.SetActive(false);
        store = &menu.AddComponent<Store>();
        for (int i = 0; i < 8; ++i) {
            GameObject& place = engine.CreateGameObject("place");
            // The yaw of 90 is the start angle for the turning test, and the items begin far away
            // at (50, 50, 50), so an item found on its place must have been moved there.
            place.transform().SetPositionAndRotation({static_cast<float>(i), 0, 0}, Rot::Euler(0, 90, 0));
            GameObject& item = engine.CreateGameObject("item");
            item.transform().SetPosition({50, 50, 50});
            store->Items.push_back(&item);
            store->ItemsPos.push_back(&place.transform());
            store->ItemName.push_back("Item" + std::to_string(i));
            store->price.push_back(100 * (i + 1));
            store->sprit_Detail.push_back(UITexture{"detail" + std::to_string(i)});
        }
        store->targetPos = &engine.CreateGameObject("target").transform();
        store->targetPos->SetPosition({0, 10, 0});
        store->imageDetail = &engine.CreateGameObject("detail").AddComponent<UIImage>();
        store->item_name = Label();
        store->priceText = Label();
        store->totalCoins = Label();
        store->ammo = Label();
        store->buyButton = Panel(true);
        store->pricePannel = Panel(true);
        store->errorPannel = Panel(false);
        store->MainCamera = Panel(true);
        store->weaponCamera = Panel(false);
        store->weaponMenu = &menu;
        store->MainControl = Panel(false);
        touch = &engine.CreateGameObject("TouchControls").AddComponent<TouchControls>();
        for (const char* zone : {"Fire1", "switchGun", "SwichControlShoot"})
            touch->AddButton(zone, {0, 0, 10, 10});
        // Zone 2 is SwichControlShoot, the third one added. It starts hidden and disabled so that
        // a gun purchase can be seen to switch it on.
        touch->SetZoneHidden(2, true);
        touch->SetZoneEnabled(2, false);
        GameObject& player = engine.CreateGameObject("Player");
        player.tag = "Player";
        launcher = &engine.CreateGameObject("Launcher", &player.transform()).AddComponent<WeaponLauncher>();
        launcher->isPlayer = true;
    }
    // Unhooks the preferences before the member store they point to is destroyed.
    ~GunStoreTest() override { PlayerPrefs::Use(nullptr); }

    UIText* Label() { return &engine.CreateGameObject("label").AddComponent<UIText>(); }
    GameObject* Panel(bool shown) {
        GameObject& panel = engine.CreateGameObject("panel");
        panel.SetActive(shown);
        return &panel;
    }
    void Open() {
        store->weaponMenu->SetActive(true);
        store->GunsResetPostion();
    }
    void BuyItem(int item) {
        store->index = item;
        store->Buy();
    }

    // Declared before the engine, so that it is destroyed after the engine and the components in
    // it.
    MemoryStore prefs;
    CaptureSink log;
    Engine engine;
    Store* store = nullptr;
    TouchControls* touch = nullptr;
    WeaponLauncher* launcher = nullptr;
};

TEST_F(GunStoreTest, OpeningSwitchesCamerasAndShowsItemZeroForSaleUnlessOwned) {
    Open();
    EXPECT_FALSE(store->MainCamera->ActiveSelf());
    EXPECT_TRUE(store->weaponCamera->ActiveSelf());
    EXPECT_EQ(store->imageDetail->sprite.name, "detail0");
    EXPECT_TRUE(store->buyButton->ActiveSelf());
    EXPECT_EQ(store->priceText->text, "100");
    EXPECT_EQ(store->Items[3]->transform().Position(), (Vector3{3, 0, 0}));  // every item on its rack place

    // Ownership is written without a purchase, and a second reset makes the store read it again.
    Data::Instance().SetPurchasedItemList({0});
    store->GunsResetPostion();
    EXPECT_FALSE(store->buyButton->ActiveSelf());
    EXPECT_FALSE(store->pricePannel->ActiveSelf());
}

TEST_F(GunStoreTest, GunPurchasesAppendInOrderArmThePlayerAndBringFiftyRounds) {
    Open();
    // Item 3 costs 400 and item 1 costs 200, which leaves 50.
    Data::Instance().SetCoins(400 + 200 + 50);
    GlobalConstant::ammoCount = 7;
    BuyItem(3);
    EXPECT_TRUE(touch->Zone(2)->enabled);
    EXPECT_FALSE(touch->Zone(2)->hidden);
    BuyItem(1);
    EXPECT_EQ(Data::Instance().GetPurchaseItemList(), (std::vector<int>{3, 1}));
    EXPECT_EQ(prefs.GetString("PurchasedItem"), "AQMAAAABAAAA");
    EXPECT_EQ(Data::Instance().GetGuns(), 1);
    EXPECT_EQ(launcher->ownedGuns, (std::vector<int>{3, 1}));
    EXPECT_EQ(launcher->currentWeapon, 3);  // the first gun bought is drawn
    EXPECT_EQ(GlobalConstant::ammoCount, 7 + 2 * Store::kRoundsWithGun);
    EXPECT_EQ(Data::Instance().GetCoins(), 50);
    EXPECT_TRUE(GlobalConstant::isbuyItem);
    EXPECT_FALSE(store->buyButton->ActiveSelf());

    // Far more than the price of 400, so only ownership can stop the sale.
    Data::Instance().SetCoins(5000);
    BuyItem(3);  // owned already: not sold again
    EXPECT_EQ(Data::Instance().GetCoins(), 5000);
    EXPECT_EQ(Data::Instance().GetPurchaseItemList(), (std::vector<int>{3, 1}));
}

TEST_F(GunStoreTest, PacksCanBeBoughtAgainAndAreNeverOwned) {
    Open();
    struct Case {
        int item;
        int rounds;
    };
    for (const Case c : {Case{5, 100}, Case{6, 500}, Case{7, 1000}, Case{7, 1000}}) {
        const int price = store->price[static_cast<size_t>(c.item)];
        Data::Instance().SetCoins(price);  // exactly enough
        // Starting from 1 shows that the rounds are added to the count: item 5 takes it to 101.
        GlobalConstant::ammoCount = 1;
        BuyItem(c.item);
        EXPECT_EQ(Data::Instance().GetCoins(), 0);
        EXPECT_EQ(GlobalConstant::ammoCount, 1 + c.rounds);
        EXPECT_TRUE(store->buyButton->ActiveSelf());
    }
    EXPECT_TRUE(Data::Instance().GetPurchaseItemList().empty());
}

TEST_F(GunStoreTest, TooFewCoinsShowsTheErrorAndChangesNothing) {
    Open();
    // One coin short of the 400 that item 3 costs.
    Data::Instance().SetCoins(399);
    GlobalConstant::ammoCount = 9;
    BuyItem(3);
    EXPECT_TRUE(store->errorPannel->ActiveSelf());
    EXPECT_EQ(Data::Instance().GetCoins(), 399);
    EXPECT_EQ(GlobalConstant::ammoCount, 9);
    // The key is absent, not merely holding an empty list, so the refused purchase wrote nothing
    // to it.
    EXPECT_FALSE(prefs.HasKey("PurchasedItem"));
    EXPECT_EQ(Data::Instance().GetGuns(), -1);
    EXPECT_TRUE(touch->Zone(2)->hidden);
    store->CancelBtn();
    EXPECT_FALSE(store->errorPannel->ActiveSelf());
}

TEST_F(GunStoreTest, BrowsingStopsAtBothEndsAndSnapsTheRackBack) {
    Open();
    store->PreviousButton();
    EXPECT_EQ(store->index, 0);
    engine.RunFrame(kDt);
    const Vector3 glided = store->Items[0]->transform().Position();
    // From y 0 toward 10, one frame covers 10 / 12, about 0.83, which lies between the two bounds.
    EXPECT_LT(glided.y, 1);  // a twelfth of the way from the rack to the display point
    EXPECT_GT(glided.y, 0.5f);
    // Seven presses reach the last item and the other two have no effect.
    for (int i = 0; i < 9; ++i) store->nextButton();
    EXPECT_EQ(store->index, 7);
    EXPECT_EQ(store->Items[0]->transform().Position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(store->imageDetail->sprite.name, "detail7");
    EXPECT_EQ(store->priceText->text, "800");
    log.Clear();
    store->nextButton();  // at the end: nothing at all happens
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GunStoreTest, TheShownItemGlidesToTheDisplayPointTurningTwentyDegreesASecond) {
    Open();
    store->nextButton();
    // Set after the item was chosen, so the labels can show these values only if the frames
    // refresh them.
    GlobalConstant::ammoCount = 42;
    Data::Instance().SetCoins(321);
    const Transform& item = store->Items[1]->transform();
    const Vector3 start = item.Position();
    for (int f = 0; f < 60; ++f) engine.RunFrame(kDt);
    // Each frame closes dt x 5 of the remaining gap: after 60 frames (1 - 1/12)^60 of it is left.
    const float left = std::pow(1 - kDt * Store::kGlideRate, 60.0f);
    // (11/12)^60 is about 0.0054, and the item starts about 10.05 from the target, so roughly 0.05
    // remains.
    EXPECT_NEAR(Vec::Distance(item.Position(), store->targetPos->Position()),
                left * Vec::Distance(start, store->targetPos->Position()), 1e-3);
    // One second of turning takes the yaw from 90 to 70; DeltaAngle compares the angles across the
    // 360 wrap.
    EXPECT_NEAR(Mathf::DeltaAngle(item.EulerAngles().y, 90 - 20), 0, 0.05);
    EXPECT_EQ(store->item_name->text, "Item1");
    EXPECT_EQ(store->ammo->text, "42");
    EXPECT_EQ(store->totalCoins->text, "321");
}

TEST_F(GunStoreTest, ClosingRestoresPlayAndClearsTheShopFlag) {
    Open();
    store->nextButton();
    // One frame moves item 1 off its place, so its return below is the work of Close().
    engine.RunFrame(kDt);
    GlobalConstant::isOnGunShopingPoint = true;
    store->Close();
    EXPECT_TRUE(store->MainCamera->ActiveSelf());
    EXPECT_FALSE(store->weaponCamera->ActiveSelf());
    EXPECT_FALSE(store->weaponMenu->ActiveSelf());
    EXPECT_TRUE(store->MainControl->ActiveSelf());
    EXPECT_FALSE(GlobalConstant::isOnGunShopingPoint);
    EXPECT_EQ(store->Items[1]->transform().Position(), (Vector3{1, 0, 0}));
}

}  // namespace hc
