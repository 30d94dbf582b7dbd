/*
 * Checks how the two ad adapters react to SDK events, by sending events directly or letting the
 * simulated SDK run for some frames. AdBehaviour sets what each network will answer, and the
 * results are read from the call record, the log, the audio volume and the player's stored values.
 * Calls() hands over the record and empties it, so a bare call discards what earlier steps left
 * behind.
 */
#include "ads/AdMob_TQX.h"
#include "ads/AdsFixture.h"
#include "ads/Lovin_TQX.h"
#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "platform/ads/AppLovin.h"

namespace hc::testing {

class AdaptersTest : public AdsFixture {
  protected:
    AdaptersTest() {
        engine.RegisterScene("Splash", [](Engine&) {});
        engine.RegisterScene("Menu", [](Engine&) {});
        engine.RegisterScene("GamePlay", [](Engine&) {});
        // Tests start in GamePlay because the retry limit holds only outside the menu. The scene
        // is loaded and given a frame before the ad objects are added.
        engine.LoadScene("GamePlay");
        Frames(1);
        AddAdObjects();
    }

    void Send(const std::string& event, int times = 1) {
        for (int i = 0; i < times; ++i) AppLovin::SendEvent(event);
    }
};

TEST_F(AdaptersTest, LoadFailuresRetryAHundredTimesUntilAnEventInTheMenu) {
    Calls();
    // One failure more than the limit: the first 100 each start a load, and the last finds the
    // count at 100 and starts none.
    Send("LOADFAILED", 101);
    EXPECT_EQ(CountOf(Calls(), "applovin.loadIncentInterstitial"), 100);
    EXPECT_EQ(lovin->count, 100);

    // An event of any kind in the menu resets the count before it is tested: retries never stop there.
    engine.LoadScene("Menu");
    Frames(1);
    Send("LOADFAILED", 150);
    EXPECT_EQ(CountOf(Calls(), "applovin.loadIncentInterstitial"), 150);
    // Each event sets the count to 0 and its retry raises it to 1, so it ends at 1 after 150
    // loads.
    EXPECT_EQ(lovin->count, 1);
}

TEST_F(AdaptersTest, ApprovedRewardPaysThePendingCodeAndEventsMuteTheGame) {
    const int coins = Data::Instance().GetCoins();
    // The pending code decides the reward, not the event text: code 7 pays 500 coins although the
    // event names 10.
    GlobalConstant::watchVideo = 7;
    Send("VIDEOBEGAN");
    EXPECT_EQ(AudioListener::volume, 0);
    Calls();
    Send("REWARDAPPROVEDINFO|10|coins");
    EXPECT_EQ(Data::Instance().GetCoins(), coins + 500);
    EXPECT_EQ(AudioListener::volume, 1);
    EXPECT_EQ(PlayerPrefs::GetString("a"), "rewarded ad is called");
    // An approved reward also starts loading the next ad, exactly once.
    EXPECT_EQ(CountOf(Calls(), "applovin.loadIncentInterstitial"), 1);

    Send("DISPLAYEDINTER");
    EXPECT_EQ(AudioListener::volume, 0);
    Send("HIDDENINTER");
    EXPECT_EQ(AudioListener::volume, 1);

    // Without reachability the event is lost, reward and all.
    NetSteering::ForceReachability(NetworkReachability::NotReachable);
    Send("REWARDAPPROVEDINFO|10|coins");
    // Still measured from the starting balance, so the total stays at one payment.
    EXPECT_EQ(Data::Instance().GetCoins(), coins + 500);
}

TEST_F(AdaptersTest, TheSdkItselfDeliversRewardsLaterOnTheMainThread) {
    AdBehaviour::Of("applovin").rewardedReady = true;
    AdBehaviour::Of("applovin").showSeconds = 0.5;
    GlobalConstant::watchVideo = 6;
    const int ammo = GlobalConstant::ammoCount;
    AppLovin::ShowRewardedInterstitial();
    EXPECT_EQ(AudioListener::volume, 1);  // nothing happens inside the call
    Frames(2);
    EXPECT_EQ(AudioListener::volume, 0);
    // These frames have to outlast the 0.5 s show, because the reward and the restored volume
    // arrive only after it. Code 6 pays 10 rounds of ammunition.
    Frames(40);
    EXPECT_EQ(GlobalConstant::ammoCount, ammo + 10);
    EXPECT_EQ(AudioListener::volume, 1);
}

TEST_F(AdaptersTest, InterstitialIsReplacedByEveryRequestShowAndClose) {
    EXPECT_FALSE(AdMob_TQX::IsInterstitialReady());  // still loading: a second load starts
    AdBehaviour::Of("admob").interstitialReady = true;
    Frames(70);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "HandleInterstitialLoaded event received."));
    EXPECT_TRUE(AdMob_TQX::IsInterstitialReady());
    AdMob_TQX::ShowInterstitial();
    EXPECT_FALSE(AdMob_TQX::IsInterstitialReady());  // the fresh one just requested
    Frames(4 * 60);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "HandleInterstitialOpened event received"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "HandleInterstitialClosed event received"));

    // With the network set to not ready, the next load runs its course and ends in the failure
    // handler.
    AdBehaviour::Of("admob").interstitialReady = false;
    AdMob_TQX::RequestInterstitial();
    Frames(70);
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "HandleInterstitialFailedToLoad event received with message: No fill"));
}

TEST_F(AdaptersTest, EveryRequestRegistersTheConfiguredTestDevice) {
    AdMob_TQX::testDeviceId = "123456789012345";
    EXPECT_EQ(AdMob_TQX::createAdRequest().TestDevices(), std::vector<std::string>{"123456789012345"});
    // The id is read anew for each request, so clearing it takes effect at once and leaves no
    // blank entry in the list.
    AdMob_TQX::testDeviceId.clear();
    EXPECT_TRUE(AdMob_TQX::createAdRequest().TestDevices().empty());
}

TEST_F(AdaptersTest, EachBannerRequestDestroysThePreviousView) {
    AdMob_TQX::RequestBanner();
    // A plain pointer into the adapter's owned view. It may be used only until the next
    // RequestBanner, which replaces that view.
    AdMob::BannerView* first = AdMob_TQX::bannerView.get();
    Frames(70);
    EXPECT_TRUE(first->IsVisible());
    Calls();
    AdMob_TQX::RequestBanner();
    const auto calls = Calls();
    // The old view must go first, before any call for the new one.
    EXPECT_EQ(calls.front(), "admob.destroyBanner");
    EXPECT_FALSE(AdMob_TQX::bannerView->IsLoaded());

    AdMob_TQX::DestroyBanner();
    // As many frames as the first banner needed to appear, so a late load would have shown itself
    // by now.
    Frames(70);  // a view destroyed while loading never shows
    EXPECT_TRUE(AdMob_TQX::bannerView->IsDestroyed());
    EXPECT_FALSE(AdMob_TQX::bannerView->IsVisible());
}

}  // namespace hc::testing
