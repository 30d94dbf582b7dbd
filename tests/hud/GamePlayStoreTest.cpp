/*
 * Buys ammunition and health in the in-game store and checks coins, live values and notices after
 * each click. Coins live in `Data`, while health and the live ammunition count live in
 * `GlobalConstant`; a pack purchase or a change of focus copies the live count into `Data`. Clicks
 * go straight to the handlers by index or by button name, so no input service is needed. Notices
 * stay up until their own button is clicked, so the tests close one before looking for the next.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "core/GlobalConstantFields.h"
#include "hud/GamePlayStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UIText.h"

namespace hc {

// Wires a store with two packs: 30 rounds for 200 coins and 80 rounds for 450.
class GamePlayStoreTest : public ::testing::Test {
  protected:
    GamePlayStoreTest() {
        ResetGlobalConstants();
        PlayerPrefs::Use(&prefs);
        GameObject& root = engine.CreateGameObject("StoreRoot");
        // Held inactive until the lists, labels and panels are set, since the store writes its
        // pack labels on waking and would find nothing to write to.
        root.SetActive(false);
        store = &root.AddComponent<GamePlayStore>();
        store->priceItem = {200, 450};
        store->itemStrength = {30, 80};
        for (int i = 0; i < 2; ++i) {
            store->priceText.push_back(Label("price"));
            store->strenthTextList.push_back(Label("size"));
        }
        store->ammoText = Label("ammo");
        store->moneyText = Label("money");
        store->notEnoghMoneyPannel = Panel("notEnough");
        store->gameplayStore = Panel("store");
        store->mainPannel = Panel("main", true);
        store->playerHeatlhNofiy = Panel("healthNotice");
        store->purchaseMsg = Panel("bought");
        root.SetActive(true);
    }
    // Runs before the members are destroyed, so `PlayerPrefs` is detached while `prefs` still
    // exists.
    ~GamePlayStoreTest() override { PlayerPrefs::Use(nullptr); }

    UIText* Label(const char* name) { return &engine.CreateGameObject(name).AddComponent<UIText>(); }
    GameObject* Panel(const char* name, bool shown = false) {
        GameObject& panel = engine.CreateGameObject(name);
        panel.SetActive(shown);
        return &panel;
    }
    // Which of the three notices shows: 'n' not enough coins, 'h' health already there, 'b' bought.
    std::string Notices() const {
        std::string shown;
        if (store->notEnoghMoneyPannel->ActiveSelf()) shown += 'n';
        if (store->playerHeatlhNofiy->ActiveSelf()) shown += 'h';
        if (store->purchaseMsg->ActiveSelf()) shown += 'b';
        return shown;
    }

    MemoryStore prefs;
    Engine engine;
    GamePlayStore* store = nullptr;
};

TEST_F(GamePlayStoreTest, PackLabelsAndLiveCountsAreShown) {
    // No frame has run yet, so the pack labels were written on activation. The ammunition and
    // money labels below are refreshed by a frame.
    EXPECT_EQ(store->priceText[1]->text, "450");
    EXPECT_EQ(store->strenthTextList[0]->text, "Bullet 30");
    Data::Instance().SetCoins(777);
    GlobalConstant::ammoCount = 12;
    Time::setTimeScale(0);  // the labels keep up while the world is frozen
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(store->ammoText->text, "12");
    EXPECT_EQ(store->moneyText->text, "777");
}

TEST_F(GamePlayStoreTest, PackPurchaseSpendsCoinsAndStoresTheLiveCount) {
    Data::Instance().SetCoins(200);
    GlobalConstant::ammoCount = 5;
    // 200 - 200 leaves 0 coins, and 5 + 30 gives 35 rounds both live and stored. Having exactly
    // the price is enough.
    store->itemBtnClick(0);  // exactly the price
    EXPECT_EQ(Data::Instance().GetCoins(), 0);
    EXPECT_EQ(GlobalConstant::ammoCount, 35);
    EXPECT_EQ(Data::Instance().getAmmo(), 35);
    EXPECT_EQ(Notices(), "b");

    store->BtnClick("btnContinue");
    store->itemBtnClick(1);  // too few coins: nothing changes
    EXPECT_EQ(Data::Instance().GetCoins(), 0);
    EXPECT_EQ(GlobalConstant::ammoCount, 35);
    EXPECT_EQ(Notices(), "n");
    store->BtnClick("btnNotNow");
    // Index 7 is beyond the two packs and is ignored without a notice.
    store->itemBtnClick(7);  // no such pack
    EXPECT_EQ(Notices(), "");
}

TEST_F(GamePlayStoreTest, HealthItemsCheckCoinsFirstThenWhetherHealthRises) {
    struct Case {
        const char* item;
        int coins;
        float health;
        std::string notice;
        int coinsAfter;
        float healthAfter;
    };
    // The rows imply prices of 500, 900 and 1500 for levels of 25, 50 and 100. An item sets health
    // to its level and does not add to it: 10 becomes 25, not 35, and 49.5 becomes 50.
    const Case cases[] = {
        {"Quater", 499, 10, "n", 499, 10},  // short of coins even though health would rise
        {"Quater", 499, 30, "n", 499, 30},  // the coins notice wins over the health notice
        {"Quater", 500, 30, "h", 500, 30},  // would not raise health: keeps the coins
        {"Quater", 500, 10, "b", 0, 25},     {"Half", 1000, 49.5f, "b", 100, 50},
        {"Full", 1500, 100, "h", 1500, 100}, {"Full", 1600, 0.5f, "b", 100, 100},
        {"Double", 5000, 10, "", 5000, 10},  // unknown item
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.coins));
        // Closes whatever notice the previous case left, or `Notices()` would report both.
        for (const char* close : {"btnNotNow", "btnOk", "btnContinue"}) store->BtnClick(close);
        Data::Instance().SetCoins(c.coins);
        GlobalConstant::playerHealth = c.health;
        store->HealthitemBtnClick(c.item);
        EXPECT_EQ(Notices(), c.notice);
        EXPECT_EQ(Data::Instance().GetCoins(), c.coinsAfter);
        EXPECT_FLOAT_EQ(GlobalConstant::playerHealth, c.healthAfter);
    }
}

// At full health the click is refused and the 60 coins stay. At 40 the same button takes 50,
// leaving 10, and health goes to 100.
TEST_F(GamePlayStoreTest, FullHealButtonCostsFiftyOnlyWhenHurt) {
    Data::Instance().SetCoins(60);
    GlobalConstant::playerHealth = 100;
    store->BtnClick("btnHealth");
    EXPECT_EQ(Notices(), "h");
    EXPECT_EQ(Data::Instance().GetCoins(), 60);
    store->BtnClick("btnOk");
    GlobalConstant::playerHealth = 40;
    store->BtnClick("btnHealth");
    EXPECT_EQ(Notices(), "b");
    EXPECT_EQ(Data::Instance().GetCoins(), 10);
    EXPECT_FLOAT_EQ(GlobalConstant::playerHealth, 100);
}

// Opening stops time, sets the pause flag and swaps the main panel for the store. Both close
// buttons must undo all of this, or the game would stay frozen behind a closed store.
TEST_F(GamePlayStoreTest, OpeningFreezesTheWorldAndBothCloseButtonsRestoreIt) {
    for (const char* close : {"btnClose", "btnCancel"}) {
        SCOPED_TRACE(close);
        store->BtnClick("btnInGamePannel");
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_TRUE(GlobalConstant::isPause);
        EXPECT_TRUE(store->gameplayStore->ActiveSelf());
        EXPECT_FALSE(store->mainPannel->ActiveSelf());
        // Shown by hand, as no purchase is made in this test.
        store->purchaseMsg->SetActive(true);
        store->BtnClick(close);
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(GlobalConstant::isPause);
        EXPECT_FALSE(store->gameplayStore->ActiveSelf());
        EXPECT_TRUE(store->mainPannel->ActiveSelf());
    }
    EXPECT_FALSE(store->purchaseMsg->ActiveSelf());  // "btnCancel" also dismisses the notice
    // An unknown button name must leave the time scale alone.
    store->BtnClick("btnDance");
    EXPECT_EQ(Time::timeScale(), 1);
}

// Losing focus stores the live count of 64 without any purchase, so rounds gained or fired since
// the last save are kept if the game does not come back.
TEST_F(GamePlayStoreTest, FocusChangesStoreTheLiveAmmunition) {
    engine.RunFrame(1.0f / 60);
    GlobalConstant::ammoCount = 64;
    engine.SetFocus(false);
    EXPECT_EQ(Data::Instance().getAmmo(), 64);
}

}  // namespace hc
