/*
 * Plays through the screen that pays coins for watched videos, with no real ads.
 * GlobalConstant::watchVideo holds the reward code of the offer in use, 1 to 4, while the label
 * arrays count from 0. A finished video raises that offer's stored count, and reaching the target
 * pays the coins and sets the count back to 0. Further tests press buttons by name and check the
 * network error, the pause and which panel comes up on closing.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "core/Data_TQX.h"
#include "core/GlobalConstant.h"
#include "core/GlobalConstantFields.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/NetSteering.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UIText.h"
#include "screens/WatchVideoStore.h"

namespace hc {

// Offers of {3, 5, 7, 10} videos paying {100, 250, 500, 1000} coins.
class WatchVideoStoreTest : public ::testing::Test {
  protected:
    WatchVideoStoreTest() {
        ResetGlobalConstants();
        PlayerPrefs::Use(&prefs);
        // Forces a connection so that the result does not depend on the machine's own network.
        NetSteering::ForceReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        screen = &engine.CreateGameObject("VideoStore").AddComponent<WatchVideoStore>();
        for (int i = 0; i < WatchVideoStore::kOffers; ++i) {
            screen->watchvideoCount[static_cast<size_t>(i)] = Label();
            screen->TotalWatchVideoText[static_cast<size_t>(i)] = Label();
            screen->rewardText.push_back(Label());
        }
        screen->money = Label();
        screen->videoStore = Panel(false);
        screen->mainPannel = Panel(true);
        screen->gunStore = Panel(false);
        screen->erroPanel = Panel(false);
    }
    ~WatchVideoStoreTest() override {
        // The forced reachability and the preferences hook are global, so both are undone for the
        // next test.
        NetSteering::ResetAll();
        PlayerPrefs::Use(nullptr);
    }

    UIText* Label() { return &engine.CreateGameObject("label").AddComponent<UIText>(); }
    GameObject* Panel(bool shown) {
        GameObject& panel = engine.CreateGameObject("panel");
        panel.SetActive(shown);
        return &panel;
    }
    // The first frame starts the screen, so stored values a test wants shown at the start must be
    // set before this call.
    void Start() { engine.RunFrame(1.0f / 60); }
    // What a finished video does under the current reward code.
    static void Finished() { Data_TQX::RewardedAdWatched(); }

    MemoryStore prefs;
    CaptureSink log;
    Engine engine;
    WatchVideoStore* screen = nullptr;
};

TEST_F(WatchVideoStoreTest, StartShowsStoredProgressTargetsAndRewards) {
    // The key ends in 3, so its count shows in label index 2.
    prefs.SetInt("GetWatchVideo3", 4);
    Data::Instance().SetCoins(60);
    GlobalConstant::isGunStor = true;
    Start();
    EXPECT_EQ(screen->watchvideoCount[2]->text, "4");
    EXPECT_EQ(screen->TotalWatchVideoText[3]->text, "10");
    EXPECT_EQ(screen->rewardText[1]->text, "250");
    EXPECT_EQ(screen->money->text, "60");
    EXPECT_FALSE(GlobalConstant::isGunStor);
}

TEST_F(WatchVideoStoreTest, ThreeFinishedVideosOnAThreeVideoOfferPayOnce) {
    Start();
    GlobalConstant::watchVideo = 1;
    Finished();
    Finished();
    EXPECT_EQ(Data::Instance().GetCoins(), 0);
    EXPECT_EQ(screen->watchvideoCount[0]->text, "2");
    Finished();
    EXPECT_EQ(Data::Instance().GetCoins(), 100);
    EXPECT_EQ(Data::Instance().GetWatchVideo1(), 0);
    EXPECT_EQ(screen->watchvideoCount[0]->text, "0");  // the third payout shows 0 at once
    EXPECT_EQ(screen->money->text, "100");
    // The count is back at 0, so a fourth video is only the first of a new three.
    Finished();
    EXPECT_EQ(Data::Instance().GetCoins(), 100);
}

TEST_F(WatchVideoStoreTest, EachOfferCountsOnItsOwnAndLogsTheWatchedFlagForTwoAndFour) {
    Start();
    // 9 of 10, so one more video pays.
    prefs.SetInt("GetWatchVideo4", 9);
    prefs.SetInt("GetWatchVideo2", 12);  // past a target lowered since: the next video still pays
    for (int code : {2, 3, 4}) {
        GlobalConstant::watchVideo = code;
        Finished();
    }
    // Offer 2 pays 250 and offer 4 pays 1000, while offer 3 stands at 1 of 7 and pays nothing.
    EXPECT_EQ(Data::Instance().GetCoins(), 250 + 1000);
    EXPECT_EQ(Data::Instance().GetWatchVideo2(), 0);
    EXPECT_EQ(Data::Instance().GetWatchVideo3(), 1);
    EXPECT_EQ(Data::Instance().GetWatchVideo4(), 0);
    int flagLines = 0;
    for (const LogEntry& e : log.Entries()) flagLines += e.text == "FalseIswatch";
    EXPECT_EQ(flagLines, 2);
}

TEST_F(WatchVideoStoreTest, WithoutNetworkTheErrorPanelShowsAndTheRewardCodeStays) {
    Start();
    NetSteering::ForceReachability(NetworkReachability::NotReachable);
    // No offer has code 6, so finding it unchanged shows that the click assigned nothing.
    GlobalConstant::watchVideo = 6;
    screen->BtnClick("watc2");
    EXPECT_TRUE(screen->erroPanel->ActiveSelf());
    EXPECT_EQ(GlobalConstant::watchVideo, 6);
    screen->BtnClick("btnErrorOk");
    EXPECT_FALSE(screen->erroPanel->ActiveSelf());

    NetSteering::ForceReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    screen->BtnClick("watc3");
    EXPECT_EQ(GlobalConstant::watchVideo, 3);
    EXPECT_FALSE(screen->erroPanel->ActiveSelf());
}

TEST_F(WatchVideoStoreTest, OpenedOnItsOwnItPausesAndClosingResumes) {
    Start();
    screen->BtnClick("BtnWatchVideoPannel");
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(GlobalConstant::isPause);
    EXPECT_TRUE(screen->videoStore->ActiveSelf());
    EXPECT_FALSE(screen->mainPannel->ActiveSelf());
    screen->BtnClick("btnCancel");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(GlobalConstant::isPause);
    EXPECT_TRUE(screen->mainPannel->ActiveSelf());
    EXPECT_FALSE(screen->videoStore->ActiveSelf());
}

TEST_F(WatchVideoStoreTest, OpenedFromTheGunStoreItClosesBackThereLeavingThePause) {
    Start();
    // Set after Start(), which clears this flag.
    GlobalConstant::isGunStor = true;
    GlobalConstant::isPause = true;  // whatever the gun store's flow left
    // The panels are switched by hand, since BtnWatchVideoPannel would pause the game itself.
    screen->mainPannel->SetActive(false);
    screen->videoStore->SetActive(true);
    screen->BtnClick("btnCancel");
    EXPECT_TRUE(screen->gunStore->ActiveSelf());
    EXPECT_FALSE(screen->videoStore->ActiveSelf());
    EXPECT_FALSE(GlobalConstant::isGunStor);
    EXPECT_TRUE(GlobalConstant::isPause);
    // The main panel comes back on closing when the screen was opened on its own, but not on this
    // path.
    EXPECT_FALSE(screen->mainPannel->ActiveSelf());
}

}  // namespace hc
