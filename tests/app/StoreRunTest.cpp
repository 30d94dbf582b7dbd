// The shops in the real game, headless, pressed through their button names: rounds bought in the
// stores reach play and go back to the save on pause, menu and death; gun purchases; the health
// items' notices; rewarded videos toward an offer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "GameBinary.h"

namespace hc::test {

using nlohmann::json;

// The first gun shop of "GamePlay", and a spot a few steps outside its volume.
constexpr const char* kAtGunShop = "[121,0.15,19.6]";
constexpr const char* kOutsideGunShop = "[121,0.15,14]";

class StoreRun : public GameRunTest {
  protected:
    // Every write of a stored key after the first trace line, with its run time.
    static std::vector<std::pair<double, json>> PrefWrites(const GameExit& run, const std::string& key) {
        std::vector<std::pair<double, json>> out;
        for (size_t i = 1; i < run.trace.size(); ++i) {
            const json& line = run.trace[i];
            if (line.contains("prefs") && line["prefs"].contains(key))
                out.emplace_back(line["t"].get<double>(), line["prefs"][key]);
        }
        return out;
    }

    // The last value a shared field or a stored key took at or before run time t.
    static json GlobalAt(const GameExit& run, const std::string& field, double t) {
        json value = run.trace.at(0)["global"][field];
        for (const auto& [when, v] : Changes(run, field))
            if (when <= t + 1e-6) value = v;
        return value;
    }
    static json PrefAt(const GameExit& run, const std::string& key, double t) {
        json value;
        for (const auto& [when, v] : PrefWrites(run, key))
            if (when <= t + 1e-6) value = v;
        return value;
    }

};

TEST_F(StoreRun, BoughtRoundsAreFiredAndGoBackToTheSaveOnPauseDeathAndMenu) {
    const GameExit run = Play(std::string(R"({"t":0,"prefs":{"coins":2000,"Ammo":40}}
{"t":1,"ui":"btnInGamePannel"}
{"t":1.2,"ui":"btnAmmoPack1"}
{"t":1.3,"ui":"btnContinue"}
{"t":1.4,"ui":"btnClose"}
{"t":1.5,"place":"Player","pos":)") +
                                  kAtGunShop + R"(}
{"t":2,"ui":"btnGunShop"}
{"t":2.2,"ui":"Buy"}
{"t":2.4,"ui":"Close"}
{"t":2.6,"place":"Player","pos":)" +
                                  kOutsideGunShop + R"(}
{"t":3,"key":"B","down":true}
{"t":3.1,"key":"B","down":false}
{"t":3.3,"key":"V","down":true}
{"t":5,"key":"V","down":false}
{"t":5.5,"ui":"btnPause"}
{"t":5.7,"ui":"btnResume"}
{"t":6,"set":"GlobalConstant.playerHealth","value":0}
{"t":14,"ui":"btnPause"}
{"t":14.2,"set":"GlobalConstant.ammoCount","value":150}
{"t":14.4,"ui":"btnMainMenu"}
)",
                              15);
    // Play starts with the saved rounds in hand and the save emptied.
    EXPECT_EQ(GlobalAt(run, "ammoCount", 0.1), 40);
    EXPECT_EQ(PrefAt(run, "Ammo", 0.1), 0);
    // A pack of 100 from the in-game store is saved at once; the pistol brings 50.
    EXPECT_EQ(GlobalAt(run, "ammoCount", 1.25), 140);
    EXPECT_EQ(PrefAt(run, "Ammo", 1.25), 140);
    EXPECT_EQ(PrefAt(run, "PurchasedItem", 2.3), "AQAAAAA=");
    EXPECT_EQ(GlobalAt(run, "ammoCount", 2.3), 190);
    // The player draws the new pistol and fires the bought rounds.
    EXPECT_EQ(GlobalAt(run, "isShootControlOn", 3.2), true);
    const int afterFiring = GlobalAt(run, "ammoCount", 5.2).get<int>();
    EXPECT_LT(afterFiring, 190);
    EXPECT_GT(afterFiring, 150);
    // Pause and game over write the live count back ...
    EXPECT_EQ(PrefAt(run, "Ammo", 5.55), afterFiring);
    EXPECT_EQ(GlobalAt(run, "isGameOver", 6.1), true);
    EXPECT_EQ(PrefAt(run, "Ammo", 6.1), afterFiring);
    // ... and the reloaded level takes it into play again.
    std::vector<double> loads;
    for (const json& line : run.trace)
        if (line.contains("loads")) loads.push_back(line["t"].get<double>());
    ASSERT_GE(loads.size(), 3u);
    EXPECT_GT(loads[1], 6);
    EXPECT_LT(loads[1], 14);
    EXPECT_EQ(PrefAt(run, "Ammo", loads[1] + 0.1), 0);
    EXPECT_EQ(GlobalAt(run, "ammoCount", 13.9), afterFiring);
    EXPECT_EQ(PrefAt(run, "Ammo", 14.1), afterFiring);
    // Leaving for the menu saves what is in hand then.
    EXPECT_EQ(PrefAt(run, "Ammo", 14.5), 150);
    EXPECT_NEAR(loads[2], 14.4, 0.02);
}

TEST_F(StoreRun, GunPurchasesAppendInOrderAndTooFewCoinsChangeNothing) {
    const GameExit run = Play(std::string(R"({"t":0,"prefs":{"coins":1750,"Ammo":5}}
{"t":1,"place":"Player","pos":)") +
                                  kAtGunShop + R"(}
{"t":1.5,"ui":"btnGunShop"}
{"t":1.7,"ui":"nextButton"}
{"t":1.9,"ui":"Buy"}
{"t":2.1,"ui":"PreviousButton"}
{"t":2.3,"ui":"Buy"}
{"t":2.5,"ui":"nextButton"}
{"t":2.6,"ui":"nextButton"}
{"t":2.8,"ui":"Buy"}
{"t":3.0,"ui":"CancelBtn"}
{"t":3.2,"ui":"Close"}
{"t":3.5,"ui":"btnGunShop"}
{"t":3.7,"ui":"Close"}
)",
                              4);
    const auto owned = PrefWrites(run, "PurchasedItem");
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[0].second, "AQEAAAA=");      // [1]
    EXPECT_EQ(owned[1].second, "AQEAAAAAAAAA");  // [1, 0]
    EXPECT_EQ(PrefAt(run, "Guns", 2.4), 0);
    const auto coins = PrefWrites(run, "coins");
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0].second, 550);
    EXPECT_EQ(coins[1].second, 50);
    EXPECT_EQ(GlobalAt(run, "ammoCount", 1.95), 55);
    EXPECT_EQ(GlobalAt(run, "ammoCount", 3.5), 105);  // the shotgun at 2.8 was too dear
    // Closing clears the shop flag, but the shop's volume marks the player again at the next step:
    // the shop button is back at once (pressed at 3.5) and the flag never reads false in between.
    EXPECT_EQ(Changes(run, "isOnGunShopingPoint").size(), 1u);
}

TEST_F(StoreRun, HealthItemsAnswerWithTheirThreeNotices) {
    const GameExit run = Play(R"({"t":0,"prefs":{"coins":600}}
{"t":1,"ui":"btnInGamePannel"}
{"t":1.2,"ui":"Quater"}
{"t":1.3,"ui":"btnOk"}
{"t":1.4,"set":"GlobalConstant.playerHealth","value":10}
{"t":1.5,"ui":"Quater"}
{"t":1.6,"ui":"btnContinue"}
{"t":1.7,"ui":"Half"}
{"t":1.8,"ui":"btnNotNow"}
{"t":1.9,"ui":"btnClose"}
)",
                              2.5);
    const auto coins = PrefWrites(run, "coins");
    ASSERT_EQ(coins.size(), 1u);  // only the quarter at health 10 was sold
    EXPECT_EQ(coins[0].second, 100);
    EXPECT_NEAR(coins[0].first, 1.5, 0.02);
    EXPECT_EQ(GlobalAt(run, "playerHealth", 1.65), 25);
    EXPECT_EQ(GlobalAt(run, "playerHealth", 1.85), 25);
}

TEST_F(StoreRun, TheShopsAnswerTheKeyboardAndLeadToTheFreeCoinsOffers) {
    const GameExit run = Play(std::string(R"({"t":0,"prefs":{"coins":2000}}
{"t":1,"ui":"btnInGamePannel"}
{"t":1.2,"tap":"Return"}
{"t":1.4,"ui":"btnContinue"}
{"t":1.6,"tap":"Escape"}
{"t":1.8,"ui":"btnInGamePannel"}
{"t":2.0,"ui":"btnWatchVideo"}
{"t":2.2,"ui":"btnCancel"}
{"t":2.5,"place":"Player","pos":)") +
                                  kAtGunShop + R"(}
{"t":3,"ui":"btnGunShop"}
{"t":3.2,"tap":"Return"}
{"t":3.4,"ui":"Buy"}
{"t":3.6,"ui":"WatchVideo"}
{"t":3.8,"ui":"btnCancel"}
{"t":4.0,"tap":"Escape"}
{"t":4.2,"ui":"btnGunShop"}
)",
                              5);
    // Return pressed the first pack (30 rounds for 150); Esc closed the store.
    EXPECT_EQ(GlobalAt(run, "ammoCount", 1.3), 30);
    EXPECT_EQ(PrefAt(run, "coins", 1.3), 1850);
    EXPECT_EQ(GlobalAt(run, "isPause", 1.7), false);
    // The store's video button leaves for the offers, which pause play until closed.
    EXPECT_EQ(GlobalAt(run, "isPause", 2.1), true);
    EXPECT_EQ(GlobalAt(run, "isPause", 2.3), false);
    // In the gun store Return stepped to the second item; its offers close back to the gun store
    // (Esc then leaves it, and the shop button shows again).
    EXPECT_EQ(PrefAt(run, "PurchasedItem", 3.5), "AQEAAAA=");
    EXPECT_EQ(GlobalAt(run, "isGunStor", 3.7), true);
    EXPECT_EQ(GlobalAt(run, "isGunStor", 3.9), false);
}

TEST_F(StoreRun, ThreeFinishedVideosOnAThreeVideoOfferPayOnce) {
    // A video stays on screen for 3 s before it reports; each press waits for the last one.
    const GameExit run = Play(R"({"t":0,"prefs":{"coins":40}}
{"t":0,"ad":{"reachability":"local"}}
{"t":0,"ad":{"network":"video","rewarded_ready":true,"result":"finished"}}
{"t":1,"ui":"BtnWatchVideoPannel"}
{"t":1.5,"ui":"watc1"}
{"t":5.5,"ui":"watc1"}
{"t":9.5,"ui":"watc1"}
{"t":13.5,"ui":"btnCancel"}
)",
                              14);
    const auto counter = PrefWrites(run, "GetWatchVideo1");
    ASSERT_EQ(counter.size(), 3u);
    EXPECT_EQ(counter[0].second, 1);
    EXPECT_EQ(counter[1].second, 2);
    EXPECT_EQ(counter[2].second, 0);
    const auto coins = PrefWrites(run, "coins");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0].second, 140);
    EXPECT_EQ(coins[0].first, counter[2].first);
    EXPECT_EQ(LogTimes(run, "Reward Received").size(), 3u);
    EXPECT_EQ(GlobalAt(run, "isPause", 13.6), false);
}

}  // namespace hc::test
