#include "ads/AdsFixture.h"
#include "ads/AdsIds_TQX.h"
#include "ads/DestroyAdsLoadPannel.h"
#include "ads/ShowAds_TQX.h"
#include "ads/VideoAdsController.h"
#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/VideoAdService.h"
#include "platform/net/RemoteSettings.h"

namespace hc::testing {

class FacadeTest : public AdsFixture {
  protected:
    FacadeTest() {
        AddAdObjects();  // the ids initialise the video service
        GameObject& panel = engine.CreateGameObject("AdsPanel");
        simple = &engine.CreateGameObject("simple", &panel.transform());
        rewarded = &engine.CreateGameObject("rewarded", &panel.transform());
        ads = &panel.AddComponent<ShowAds_TQX>();
        ads->simple = simple;
        ads->rewarded = rewarded;
        Frames(1);
        // Takes and drops the calls made while the objects were set up, so that a test sees only
        // the calls it causes.
        Calls();
    }

    // Lets a shown video run to its end and its result arrive.
    void WatchToTheEnd() { Frames(4 * 60); }

    GameObject* simple = nullptr;
    GameObject* rewarded = nullptr;
    ShowAds_TQX* ads = nullptr;
};

TEST_F(FacadeTest, RewardedRequestPrefersTheVideoServiceAndPaysEachFinishedVideoOnce) {
    AdBehaviour::Of("video").rewardedReady = true;
    AdBehaviour::Of("applovin").rewardedReady = true;
    // The reward code picks what a finished video pays; with 6 it is 10 rounds of ammo. It has to
    // be set before the video ends.
    GlobalConstant::watchVideo = 6;
    const int ammo = GlobalConstant::ammoCount;
    VideoAdsController::ShowRewardedAd();
    EXPECT_EQ(Shows(Calls()), std::vector<std::string>{"video.show(rewardedVideo)"});
    EXPECT_EQ(GlobalConstant::ammoCount, ammo);  // the result comes later
    WatchToTheEnd();
    EXPECT_EQ(GlobalConstant::ammoCount, ammo + 10);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "The ad was successfully shown."));

    // The code stays set: a second video pays again.
    VideoAdsController::ShowRewardedAd();
    WatchToTheEnd();
    EXPECT_EQ(GlobalConstant::ammoCount, ammo + 20);

    // Without the video service the rewarded network is asked; it pays through its own event.
    AdBehaviour::Of("video").rewardedReady = false;
    // Discards the two earlier video shows, or they would turn up in the list checked for the
    // rewarded network.
    Calls();
    ads->ShowRewardedAd();
    // The reward code is still 6, so this network pays the same 10 and the total comes to 30 above
    // the start.
    EXPECT_EQ(Shows(Calls()), std::vector<std::string>{"applovin.showRewardedInterstitial"});
    WatchToTheEnd();
    EXPECT_EQ(GlobalConstant::ammoCount, ammo + 30);
}

TEST_F(FacadeTest, SkippedAndFailedVideosPayNothing) {
    AdBehaviour::Of("video").rewardedReady = true;
    GlobalConstant::watchVideo = 7;
    const int coins = Data::Instance().GetCoins();
    // Both results leave the coins alone but are logged at different levels: a skip is
    // information, a failure is an error.
    for (const char* result : {"skipped", "failed"}) {
        AdBehaviour::Of("video").rewardedResult = result;
        ads->ShowRewardedAd();
        WatchToTheEnd();
    }
    EXPECT_EQ(Data::Instance().GetCoins(), coins);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "The ad was skipped before reaching the end."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The ad failed to be shown."));
}

TEST_F(FacadeTest, NothingReadyDoesNothing) {
    // The rewarded network is ready on purpose: an empty list of shows then proves that this entry
    // point never turned to it.
    AdBehaviour::Of("applovin").rewardedReady = true;
    ads->ShowVideoAdsRewardedAd();  // no fallback to the rewarded network
    EXPECT_TRUE(Shows(Calls()).empty());
    EXPECT_FALSE(simple->ActiveSelf());
    EXPECT_FALSE(rewarded->ActiveSelf());

    // The panel starts on, so that the first call is seen to switch it off when no video is ready;
    // once one is ready the same call switches it on and shows the video.
    simple->SetActive(true);
    ads->ShowVideoAds();
    EXPECT_FALSE(simple->ActiveSelf());
    AdBehaviour::Of("video").interstitialReady = true;
    ads->ShowVideoAds();
    EXPECT_TRUE(simple->ActiveSelf());
    EXPECT_EQ(Shows(Calls()), std::vector<std::string>{"video.show"});
}

TEST_F(FacadeTest, BoardButtonsShowWhatIsCachedAndCacheTheRest) {
    // Created: every location without an interstitial gets a cache request, in order.
    GameObject& other = engine.CreateGameObject("OtherPanel");
    // Static already has an interstitial, so it must be missing from the cache requests, which
    // leaves three of the four locations.
    AdBehaviour::Of("chartboost").readyAtLocation["Static"] = true;
    other.AddComponent<ShowAds_TQX>();
    std::vector<std::string> caches;
    for (const auto& c : Calls()) {
        if (c.starts_with("chartboost.cache")) caches.push_back(c);
    }
    EXPECT_EQ(caches, (std::vector<std::string>{"chartboost.cacheInterstitial(MainMenuEnd)",
                                                "chartboost.cacheInterstitial(MainMenuStart)",
                                                "chartboost.cacheInterstitial(GameLoopEnd)"}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Cache ChartBoost MM Start"));

    ads->ChartBoostStatic();
    ads->ChartBoostGLEnd();
    // Kept in a variable because the show and the cache request belong to the same batch, and a
    // second take would come back empty.
    const auto calls = Calls();
    EXPECT_EQ(Shows(calls), std::vector<std::string>{"chartboost.showInterstitial(Static)"});
    EXPECT_EQ(CountOf(calls, "chartboost.cacheInterstitial(GameLoopEnd)"), 1);

    ads->ChartBoost();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "ChartBoost not available MainMenuStart"));
}

TEST_F(FacadeTest, RemoteOrderIsReadOnlyWhenReachable) {
    PlayerPrefs::SetString(RemoteSettings::kCacheKey,
                           R"({"AdPriority0":3,"AdPriority1":1,"CB_promotion":true})");
    engine.CreateGameObject("Ids").AddComponent<AdsIds_TQX>();
    EXPECT_EQ(AdsIds_TQX::AdPriority0, 3);
    EXPECT_EQ(AdsIds_TQX::AdPriority1, 1);
    // The stored text has no entry for this one, so it keeps its default of 2 while the other two
    // are replaced.
    EXPECT_EQ(AdsIds_TQX::AdPriority2, 2);
    EXPECT_TRUE(AdsIds_TQX::CB_Promotion);

    // The stored text is still there, but without a network a new creation puts the defaults back
    // instead of reading it.
    NetSteering::ForceReachability(NetworkReachability::NotReachable);
    engine.CreateGameObject("Ids").AddComponent<AdsIds_TQX>();
    EXPECT_EQ(AdsIds_TQX::AdPriority0, 0);
    EXPECT_FALSE(AdsIds_TQX::CB_Promotion);
}

TEST_F(FacadeTest, LoadingOverlayGoesAMomentAfterItIsShown) {
    GameObject& overlay = engine.CreateGameObject("AdsLoading");
    overlay.AddComponent<DestroyAdsLoadPannel>();
    // 15 frames are 0.25 s, when the overlay must still be there; 5 more make 0.33 s, when it must
    // be gone.
    Frames(15);
    EXPECT_NE(engine.Find("AdsLoading"), nullptr);
    Frames(5);
    EXPECT_EQ(engine.Find("AdsLoading"), nullptr);
}

TEST(AdScreenTest, BannersSitWhereAndAsLargeAsTheNetworkPutsThem) {
    struct Case {
        AdBannerSize size;
        AdBannerPosition position;
        Rect rect;
    };
    // Centred axes take half of the space left over: the bottom banner has x = (1280 - 320) / 2 =
    // 480 and y = 720 - 50 = 670. Edges sit flush, as in 1280 - 728 = 552 for the top right. The
    // smart banner takes the full width.
    const Case cases[] = {
        {AdBannerSize::Banner, AdBannerPosition::Bottom, {480, 670, 320, 50}},
        {AdBannerSize::SmartBanner, AdBannerPosition::Top, {0, 0, 1280, 50}},
        {AdBannerSize::MediumRectangle, AdBannerPosition::Center, {490, 235, 300, 250}},
        {AdBannerSize::Leaderboard, AdBannerPosition::TopRight, {552, 0, 728, 90}},
        {AdBannerSize::IABBanner, AdBannerPosition::BottomLeft, {0, 660, 468, 60}},
    };
    for (const Case& c : cases) EXPECT_EQ(BannerRect(c.size, c.position, 1280, 720), c.rect);
    // Twice the height, twice the size.
    EXPECT_EQ(BannerRect(AdBannerSize::Banner, AdBannerPosition::Bottom, 2560, 1440),
              (Rect{960, 1340, 640, 100}));
}

TEST(AdScreenTest, OneFullScreenAdAtATimeClosingAfterItsRealTime) {
    // The ad screen is shared by the whole process, so it is emptied before the test and again
    // after it, or a leftover ad would refuse the first one here.
    AdScreen::Clear();
    int closed = 0;
    // The callbacks add different amounts so that one number tells them apart: 1 for a normal
    // close, 100 for an early one and 1000 for the refused ad, whose callback must not run.
    ASSERT_TRUE(
        AdScreen::ShowFullScreen("video", "video", 2, [&](bool early) { closed += early ? 100 : 1; }));
    EXPECT_FALSE(AdScreen::ShowFullScreen("admob", "interstitial", 2, [&](bool) { closed += 1000; }));
    // The ad lasts 2 s counted from this first delivery at 10, so it is still up at 11.9 and
    // closes at 12.
    AdScreen::Advance(10);  // its clock starts at the first delivery it sees
    AdScreen::Advance(11.9);
    EXPECT_TRUE(AdScreen::FullScreenShowing());
    AdScreen::Advance(12);
    EXPECT_FALSE(AdScreen::FullScreenShowing());
    EXPECT_EQ(closed, 1);
    AdScreen::Clear();
}

}  // namespace hc::testing
