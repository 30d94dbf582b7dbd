/*
 * Checks which ad networks a panel asks, in what order, and what it leaves behind in its counters
 * and the time scale. Activating a panel starts a connection check, and its answer starts a
 * sequence that asks one network per step until one shows an ad or the steps run out. The panel's
 * own count holds the step and survives deactivation, whereas adsCount and the priorities are
 * static and shared by all panels. Expectations compare the recorded readiness questions and shows
 * with the expected lists.
 */
#include "ads/AdsCaller_TQX.h"
#include "ads/AdsFixture.h"
#include "ads/AdsIds_TQX.h"
#include "platform/core/Time.h"

namespace hc::testing {

class AdsCallerTest : public AdsFixture {
  protected:
    AdsCallerTest() { AddAdObjects(); }

    // Enables the panel and waits for the check (one answered ping) and the sequencer.
    void Enable(AdsCaller_TQX& caller) {
        // Drops earlier records, so the next Calls() holds only what this activation caused.
        Calls();
        caller.gameObject().SetActive(true);
        Frames(3);
    }
};

TEST_F(AdsCallerTest, EndOfPlayWithNothingReadyTriesEachNetworkOnceInTheDefaultOrder) {
    AdsIds_TQX::CB_Promotion = true;  // so the board is asked too
    auto& caller = AddPanel(AdLocation::GameEnd);
    Enable(caller);
    const auto calls = Calls();
    EXPECT_EQ(ReadinessAsks(calls),
              (std::vector<std::string>{"chartboost.hasInterstitial(GameLoopEnd)", "admob.isLoaded",
                                        "video.isReady", "applovin.hasPreloadedInterstitial"}));
    // A network that has no preloaded ad when asked is told to preload one for a later time.
    EXPECT_EQ(CountOf(calls, "applovin.preloadInterstitial"), 1);
    EXPECT_TRUE(Shows(calls).empty());
    EXPECT_EQ(caller.count, 4);
    EXPECT_EQ(AdsIds_TQX::adsCount, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("AdsShow"), 1);
    EXPECT_TRUE(caller.isGameLoopEnd);

    // The same instance has no step left the next time.
    caller.gameObject().SetActive(false);
    Enable(caller);
    EXPECT_TRUE(ReadinessAsks(Calls()).empty());
    // The count stayed at 4 through the deactivation, so no network is asked again, yet the visit
    // itself still raises adsCount to 2.
    EXPECT_EQ(caller.count, 4);
    EXPECT_EQ(AdsIds_TQX::adsCount, 2);
}

TEST_F(AdsCallerTest, PrioritiesNameTheNetworkOfEachStep) {
    struct Case {
        int priorities[4];
        std::vector<std::string> asks;
        int count;
    };
    // Priority 1 asks admob, 2 the video service and 3 applovin, and repeats are allowed. A number
    // that names no network, here 7 or 9, ends the sequence, and only the steps before it are
    // counted: {1, 9, 2, 3} asks admob and stops at 1.
    const Case cases[] = {
        {{2, 2, 2, 2}, {"video.isReady", "video.isReady", "video.isReady", "video.isReady"}, 4},
        {{3, 1, 2, 3},
         {"applovin.hasPreloadedInterstitial", "admob.isLoaded", "video.isReady",
          "applovin.hasPreloadedInterstitial"},
         4},
        {{7, 1, 2, 3}, {}, 0},  // the sequence stops at once
        {{1, 9, 2, 3}, {"admob.isLoaded"}, 1},
    };
    for (const Case& c : cases) {
        AdsIds_TQX::AdPriority0 = c.priorities[0];
        AdsIds_TQX::AdPriority1 = c.priorities[1];
        AdsIds_TQX::AdPriority2 = c.priorities[2];
        AdsIds_TQX::AdPriority3 = c.priorities[3];
        // Each case needs a new panel, because a used one keeps its count and would have no steps
        // left. The priorities are set before it is activated, since the sequence reads them then.
        auto& caller = AddPanel(AdLocation::GameEnd);
        Enable(caller);
        EXPECT_EQ(ReadinessAsks(Calls()), c.asks) << c.priorities[0] << c.priorities[1];
        EXPECT_EQ(caller.count, c.count);
    }
}

TEST_F(AdsCallerTest, AReadyNetworkShowsAndResetsTheStep) {
    AdBehaviour::Of("video").interstitialReady = true;
    auto& caller = AddPanel(AdLocation::GameEnd);
    Enable(caller);
    const auto calls = Calls();
    EXPECT_EQ(Shows(calls), std::vector<std::string>{"video.show"});
    EXPECT_EQ(CountOf(calls, "admob.isLoaded"), 1);  // tried before the video service
    // A show puts the step back to 0, so this panel could run a full sequence again, unlike one
    // that found nothing ready.
    EXPECT_EQ(caller.count, 0);
}

TEST_F(AdsCallerTest, FirstMainMenuVisitShowsNothingAndLaterVisitsDo) {
    AdBehaviour::Of("admob").interstitialReady = true;
    // Without this wait admob would not be ready, and the empty list of shows below would prove
    // nothing about the first visit.
    Frames(70);  // the adapter's first interstitial has loaded
    auto& caller = AddPanel(AdLocation::MainMenu);
    Enable(caller);
    EXPECT_TRUE(Shows(Calls()).empty());
    EXPECT_EQ(AdsIds_TQX::adsCount, 1);
    EXPECT_TRUE(caller.isMainMenuEnd);

    caller.gameObject().SetActive(false);
    Enable(caller);
    EXPECT_EQ(Shows(Calls()), std::vector<std::string>{"admob.showInterstitial"});
    // Only the first visit is counted here; the one that shows the ad leaves adsCount at 1.
    EXPECT_EQ(AdsIds_TQX::adsCount, 1);
}

TEST_F(AdsCallerTest, SelectionAlwaysAsksAndCountsTheRequest) {
    AdsIds_TQX::CB_Promotion = true;
    AdBehaviour::Of("chartboost").readyAtLocation["Static"] = true;
    auto& caller = AddPanel(AdLocation::Selection);
    Enable(caller);
    EXPECT_EQ(Shows(Calls()), std::vector<std::string>{"chartboost.showInterstitial(Static)"});
    EXPECT_EQ(AdsIds_TQX::adsCount, 1);

    AdBehaviour::Of("chartboost").readyAtLocation["Static"] = false;
    caller.gameObject().SetActive(false);
    Enable(caller);
    const auto calls = Calls();
    // When the board has nothing at "Static", the panel caches for "MainMenuEnd" and moves on to
    // admob. The request is counted whether or not an ad was shown.
    EXPECT_EQ(CountOf(calls, "chartboost.cacheInterstitial(MainMenuEnd)"), 1);
    EXPECT_EQ(CountOf(calls, "admob.isLoaded"), 1);
    EXPECT_EQ(AdsIds_TQX::adsCount, 2);
}

TEST_F(AdsCallerTest, PauseStopsTimeAfterItsRequestOnlyOnAGoodConnection) {
    auto& caller = AddPanel(AdLocation::Pause);
    Enable(caller);
    auto calls = Calls();
    // The pause panel has its own order, with the video service first and admob last.
    EXPECT_EQ(
        ReadinessAsks(calls),
        (std::vector<std::string>{"video.isReady", "applovin.hasPreloadedInterstitial", "admob.isLoaded"}));
    EXPECT_EQ(Time::timeScale(), 0);

    // A slow answer: the banner network is tried alone and time goes on.
    Time::setTimeScale(1);
    NetSteering::ForcePing(ForcedPing{true, 300, 1});
    caller.gameObject().SetActive(false);
    Enable(caller);
    calls = Calls();
    EXPECT_EQ(ReadinessAsks(calls)[0], "admob.isLoaded");
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(AdsCallerTest, APauseClosedBeforeTheCheckAnswersLeavesTimeRunning) {
    // The check is still waiting when the panel closes after 2 frames, and its answer arrives
    // within the 12 that follow.
    NetSteering::ForcePing(ForcedPing{true, 30, 10});
    auto& caller = AddPanel(AdLocation::Pause);
    caller.gameObject().SetActive(true);
    Frames(2);
    caller.gameObject().SetActive(false);  // resumed at once
    Frames(12);
    EXPECT_EQ(CountOf(Calls(), "video.isReady"), 1);  // the ad was still asked for
    // The late answer must not stop time, or the game would freeze after the player had already
    // resumed.
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(AdsCallerTest, OfflineOrBusyCheckRequestsNothing) {
    NetSteering::ForceReachability(NetworkReachability::NotReachable);
    auto& offline = AddPanel(AdLocation::GameEnd);
    Enable(offline);
    EXPECT_TRUE(ReadinessAsks(Calls()).empty());
    // The key is written when a request is made, so its absence shows that the panel never got
    // that far. This has to be checked before the second half, whose request writes it.
    EXPECT_FALSE(PlayerPrefs::HasKey("AdsShow"));

    // Two panels in the same frame: the check serves the first only.
    NetSteering::ForceReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    auto& first = AddPanel(AdLocation::GameEnd);
    auto& second = AddPanel(AdLocation::GameEnd);
    Calls();
    // Activation order decides which panel is served. The second finds the check busy and is not
    // queued: its count is still 0 after the first has gone through all 4 steps.
    first.gameObject().SetActive(true);
    second.gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(first.count, 4);
    EXPECT_EQ(second.count, 0);
}

}  // namespace hc::testing
