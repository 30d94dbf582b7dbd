/*
 * Drives the saved game data and the rewarded-video payout against an in-memory store, so that
 * what is written through `Data` can be compared with the raw stored values. `Data::Instance()`
 * and the `GlobalConstant` fields are shared state; the fixture puts the constants and the store
 * back to their initial state before each test. A payout is chosen by setting
 * `GlobalConstant::watchVideo` and then calling `RewardedAdWatched()`, so the code must be in
 * place before the call. The last test runs real scene loads instead, to show that the reward
 * object outlives its scene.
 */
#include "core/Data.h"

#include "GameCoreFixture.h"
#include "core/Data_TQX.h"
#include "core/GlobalConstant.h"
#include "core/IntegerList.h"
#include "screens/WatchVideoStore.h"

namespace hc::testing {
namespace {

using DataTest = GameCoreFixture;

// The log must stay empty as well: a list that was never stored reads as empty without an error
// line, whereas a stored empty string is reported as corrupt. No gun is -1, because 0 is a valid
// entry in the owned list.
TEST_F(DataTest, FreshInstallReadsDefaults) {
    Data& d = Data::Instance();
    EXPECT_EQ(d.GetCoins(), 0);
    EXPECT_EQ(d.GetPlayer(), 0);
    EXPECT_EQ(d.GetGuns(), -1);
    EXPECT_EQ(d.GetPurchasedPlayer(), 0);
    EXPECT_TRUE(d.GetPurchaseItemList().empty());
    EXPECT_EQ(d.getAmmo(), 0);
    EXPECT_EQ(d.GetWatchVideo1() + d.GetWatchVideo2() + d.GetWatchVideo3() + d.GetWatchVideo4(), 0);
    EXPECT_EQ(d.GetFirestTimeRun(), 0);
    EXPECT_EQ(d.GetToutial(), 0);
    EXPECT_TRUE(log.Entries().empty());
}

// `DeleteData` is a partial reset. Coins, the gun in hand, the owned list and ammunition return to
// their defaults, while the chosen character, purchased player, video counter, first-run flag and
// tutorial flag survive.
TEST_F(DataTest, DeleteDataKeepsSelectionCountersAndFlags) {
    Data& d = Data::Instance();
    d.SetCoins(900);
    d.SetGuns(3);
    d.SetPurchasedItemList({0, 3});
    d.SetAmmo(40);
    d.SetPlayer(2);
    d.SetPurchasedPlayer(4);
    d.SetWatchVideo3(2);
    d.SetFirstTimeRun(1);
    d.SetToutial(1);

    d.DeleteData();

    EXPECT_EQ(d.GetCoins(), 0);
    EXPECT_EQ(d.GetGuns(), -1);
    EXPECT_TRUE(d.GetPurchaseItemList().empty());
    EXPECT_EQ(d.getAmmo(), 0);
    EXPECT_EQ(d.GetPlayer(), 2);
    EXPECT_EQ(d.GetPurchasedPlayer(), 4);
    EXPECT_EQ(d.GetWatchVideo3(), 2);
    EXPECT_EQ(d.GetFirestTimeRun(), 1);
    EXPECT_EQ(d.GetToutial(), 1);
}

TEST_F(DataTest, OwnedGunsUseTheStoredListFormat) {
    Data::Instance().SetPurchasedItemList({0, 3});
    EXPECT_EQ(store.GetString("PurchasedItem"), "AQAAAAADAAAA");
    EXPECT_EQ(Data::Instance().GetPurchaseItemList(), (std::vector<int>{0, 3}));

    // An empty list still writes a non-empty text, which keeps it distinct from a stored empty
    // string.
    Data::Instance().SetPurchasedItemList({});
    EXPECT_EQ(store.GetString("PurchasedItem"), "AQ==");
    EXPECT_TRUE(Data::Instance().GetPurchaseItemList().empty());

    // The ends of the range matter here: a negative number and the largest 32-bit value must both
    // survive the round trip.
    Data::Instance().SetPurchasedItemList({-1, 2147483647});
    EXPECT_EQ(Data::Instance().GetPurchaseItemList(), (std::vector<int>{-1, 2147483647}));
}

TEST_F(DataTest, CorruptListsReadEmptyWithTheirErrorLine) {
    struct Case {
        const char* stored;
        const char* error;
    };
    const Case cases[] = {
        {"AQAAAAAA", "Corrupt preference file for PurchasedItem"},  // 6 bytes
        {"AAAAAAA=", "PurchasedItem is not a Int32 array"},        // tag 0, 5 bytes
        {"not base64!", "Corrupt preference file for PurchasedItem"},
        {"", "Corrupt preference file for PurchasedItem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Cleared for each case, so an error line left by the case before cannot satisfy the check
        // below.
        log.Clear();
        store.SetString("PurchasedItem", c.stored);
        EXPECT_TRUE(Data::Instance().GetPurchaseItemList().empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        EXPECT_EQ(store.GetString("PurchasedItem"), c.stored);  // left alone until the next write
    }
}

TEST_F(DataTest, RewardCodesPayTheirReward) {
    struct Case {
        int code;
        int coins;
        int ammo;
    };
    // Codes 5 and 7 pay 500 coins and 6 pays 10 rounds. The other codes pay nothing here, yet the
    // "Reward Received" line is still logged for them.
    const Case cases[] = {{5, 500, 0}, {6, 0, 10}, {7, 500, 0}, {0, 0, 0}, {8, 0, 0}, {2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        store.SetInt("coins", 0);
        GlobalConstant::ammoCount = 0;
        GlobalConstant::watchVideo = c.code;
        log.Clear();
        Data_TQX::RewardedAdWatched();
        EXPECT_EQ(Data::Instance().GetCoins(), c.coins);
        EXPECT_EQ(GlobalConstant::ammoCount, c.ammo);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Reward Received"));
    }
}

// Paying does not consume the code, so two calls with code 7 add 500 twice and give 1000.
TEST_F(DataTest, RewardCodeStaysSetAndPaysAgain) {
    GlobalConstant::watchVideo = 7;
    Data_TQX::RewardedAdWatched();
    Data_TQX::RewardedAdWatched();
    EXPECT_EQ(Data::Instance().GetCoins(), 1000);
    EXPECT_EQ(GlobalConstant::watchVideo, 7);
}

TEST_F(DataTest, VideoOfferCodesCallTheStoreScreenWhenPresent) {
    GlobalConstant::watchVideo = 3;
    Data_TQX::RewardedAdWatched();  // no store in the scene: nothing to pay

    engine.CreateGameObject("VideoStore").AddComponent<WatchVideoStore>();
    for (int code = 1; code <= 4; ++code) {
        GlobalConstant::watchVideo = code;
        Data_TQX::RewardedAdWatched();
    }
    // A count of 1 for the third offer also proves that the earlier call, made without a store
    // screen, counted nothing.
    EXPECT_EQ(Data::Instance().GetWatchVideo1(), 1);
    EXPECT_EQ(Data::Instance().GetWatchVideo3(), 1);
    EXPECT_EQ(Data::Instance().GetWatchVideo4(), 1);
    EXPECT_EQ(Data::Instance().GetCoins(), 0);
}

TEST_F(DataTest, CoinSumsWrapLikePlain32BitIntegers) {
    store.SetInt("coins", 2147483647 - 100);
    GlobalConstant::watchVideo = 5;
    Data_TQX::RewardedAdWatched();
    // 2147483547 + 500 is 2147484047, which is past the 32-bit maximum. Taking away 2^32 leaves
    // -2147483249, the same as the minimum plus 399.
    EXPECT_EQ(Data::Instance().GetCoins(), -2147483647 - 1 + 399);
}

TEST_F(DataTest, RewardObjectSurvivesSceneLoads) {
    engine.RegisterScene("A", [](Engine& e) { e.CreateGameObject("Rewards").AddComponent<Data_TQX>(); });
    engine.RegisterScene("B", [](Engine&) {});
    engine.LoadScene("A");
    engine.RunFrame(1.0f / 60);
    // Scene B creates nothing, so a "Rewards" object found afterwards can only be the one made in
    // scene A.
    engine.LoadScene("B");
    engine.RunFrame(1.0f / 60);
    EXPECT_NE(engine.Find("Rewards"), nullptr);
}

}  // namespace
}  // namespace hc::testing
