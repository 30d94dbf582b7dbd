// The ad code in runs of the real game, headless, with the ad stand-ins and the network steered
// by the script (no request or ping leaves the machine): which networks each ad location asks,
// in what order, and what the rewarded network's events do.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameBinary.h"

namespace hc::test {
namespace {

using nlohmann::json;

// Reachable, and pings answered in `pingMs` without any traffic.
std::string AdsRunNetwork(int pingMs) {
    return R"({"t":0,"ad":{"reachability":"local","ping_ms":)" + std::to_string(pingMs) + "}}\n";
}

}  // namespace

class AdsRun : public GameRunTest {
  protected:
    void SetUp() override {
        GameRunTest::SetUp();
        settings_ = Write("settings.json", R"({"ad_config":{"ping_address":"192.0.2.1"}})");
    }

    GameExit Play(const std::string& scene, const std::string& script, double seconds) const {
        return GameRunTest::Play(script, seconds, scene, {"--settings", settings_});
    }

    // Every ad call of the run, each with its run time.
    static std::vector<std::pair<double, std::string>> AdCalls(const GameExit& run) {
        std::vector<std::pair<double, std::string>> calls;
        for (const json& line : run.trace) {
            if (!line.contains("ads")) continue;
            for (const json& call : line["ads"])
                calls.emplace_back(line["t"].get<double>(), call.get<std::string>());
        }
        return calls;
    }
    static std::vector<std::string> Between(const GameExit& run, double from, double to) {
        std::vector<std::string> out;
        for (const auto& [t, call] : AdCalls(run)) {
            if (t >= from && t < to) out.push_back(call);
        }
        return out;
    }
    static std::vector<std::string> InterstitialAsks(const std::vector<std::string>& calls) {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            if (c.starts_with("chartboost.hasInterstitial") || c == "admob.isLoaded" ||
                c == "video.isReady" || c == "applovin.hasPreloadedInterstitial") {
                out.push_back(c);
            }
        }
        return out;
    }
    static double Value(const json& probe, const std::string& key) {
        EXPECT_TRUE(probe.contains(key)) << probe.dump();
        return probe.value(key, -1.0);
    }

    std::string settings_;
};

// The game-over panel appears 3 s after play ends; its sequencer then checks the connection.
constexpr const char* kAdsRunEndPlayAt3 = R"({"t":3,"set":"GlobalConstant.isGameOver","value":true})"
                                          "\n"
                                          R"({"t":7.5,"probe":"gameOver"})"
                                          "\n";

TEST_F(AdsRun, EndOfPlayWithNothingReadyTriesEachNetworkOnce) {
    GameExit run = Play("GamePlay", AdsRunNetwork(30) + kAdsRunEndPlayAt3, 8);
    const auto calls = Between(run, 5.9, 8);
    EXPECT_EQ(InterstitialAsks(calls), (std::vector<std::string>{"admob.isLoaded", "video.isReady",
                                                                 "applovin.hasPreloadedInterstitial"}));
    for (const auto& c : calls) EXPECT_EQ(c.find(".show"), std::string::npos) << c;
    EXPECT_EQ(Value(ProbeAt(run, "gameOver", 7.5), "count"), 4);
}

TEST_F(AdsRun, PrioritiesTwoTwoTwoTwoAskTheVideoServiceFourTimes) {
    // The remote order comes from the copy of the last fetch, kept in the save.
    const std::string order = R"({\"AdPriority0\":2,\"AdPriority1\":2,\"AdPriority2\":2,\"AdPriority3\":2})";
    GameExit run = Play("GamePlay",
                        R"({"t":0,"prefs":{"RemoteSettingsCache":")" + order + "\"}}\n" + AdsRunNetwork(30) +
                            kAdsRunEndPlayAt3 + R"({"t":7.5,"probe":"AdsIds"})" + "\n",
                        8);
    EXPECT_EQ(Value(ProbeAt(run, "AdsIds", 7.5), "AdPriority0"), 2);
    EXPECT_EQ(InterstitialAsks(Between(run, 5.9, 8)),
              (std::vector<std::string>{"video.isReady", "video.isReady", "video.isReady", "video.isReady"}));
}

TEST_F(AdsRun, APingOf120MillisecondsIsSlowAndSendsTheEndOfPlayToTheBannerNetworkFirst) {
    GameExit good = Play("GamePlay", AdsRunNetwork(119) + kAdsRunEndPlayAt3, 8);
    EXPECT_EQ(
        InterstitialAsks(Between(good, 5.9, 8)),
        (std::vector<std::string>{"admob.isLoaded", "video.isReady", "applovin.hasPreloadedInterstitial"}));

    // From step 1 on after the banner network: the banner network again, the video service, the
    // rewarded network.
    GameExit slow = Play("GamePlay", AdsRunNetwork(120) + kAdsRunEndPlayAt3, 8);
    EXPECT_EQ(InterstitialAsks(Between(slow, 5.9, 8)),
              (std::vector<std::string>{"admob.isLoaded", "admob.isLoaded", "video.isReady",
                                        "applovin.hasPreloadedInterstitial"}));
}

TEST_F(AdsRun, WhilePausedTheCheckWaitsForThePingHoweverLongItTakes) {
    // Two seconds of frames for the answer, twice the check's time-out, but the pause stops its clock.
    GameExit run = Play("GamePlay",
                        R"({"t":0,"ad":{"reachability":"local","ping_ms":40,"ping_frames":120}})"
                        "\n"
                        R"({"f":120,"ui":"btnPause"})"
                        "\n",
                        4);
    std::vector<std::pair<long, std::string>> asks;
    for (const json& line : run.trace) {
        if (!line.contains("ads")) continue;
        for (const std::string& c : InterstitialAsks(line["ads"].get<std::vector<std::string>>())) {
            asks.emplace_back(line["f"].get<long>(), c);
        }
    }
    ASSERT_EQ(asks.size(), 3u);
    // The press at frame 120 plus the answer's 120 frames, far past the 60 frames of the time-out.
    EXPECT_GE(asks.front().first, 235);
    // The good connection's pause order: video service, rewarded network, banner network.
    EXPECT_EQ(asks[0].second, "video.isReady");
    EXPECT_EQ(asks[1].second, "applovin.hasPreloadedInterstitial");
    EXPECT_EQ(asks[2].second, "admob.isLoaded");
}

TEST_F(AdsRun, TheHundredAndFirstLoadFailureOutsideTheMenuDoesNotReload) {
    std::string script = AdsRunNetwork(30);
    // Loads that fail on their own would add retries of their own: this network answers only
    // the script's events here.
    std::ofstream(settings_)
        << R"({"ad_config":{"ping_address":"192.0.2.1"},"ads":{"applovin":{"load_seconds":600}}})";
    for (int i = 0; i < 101; ++i)
        script += R"({"t":2,"ad":{"network":"applovin","event":"LOADFAILED"}})"
                  "\n";
    script += R"({"t":3,"probe":"AppLovinEvents"})"
              "\n";
    GameExit run = Play("GamePlay", script, 3.5);
    long reloads = 0;
    for (const auto& c : Between(run, 1.5, 3.5)) reloads += c == "applovin.loadIncentInterstitial";
    EXPECT_EQ(reloads, 100);
    EXPECT_EQ(Value(ProbeAt(run, "AppLovinEvents", 3), "count"), 100);
}

TEST_F(AdsRun, AnApprovedRewardWithCodeSevenPaysFiveHundredCoins) {
    GameExit run = Play("GamePlay",
                        AdsRunNetwork(30) +
                            R"({"t":0,"prefs":{"coins":40}})"
                            "\n"
                            R"({"t":1,"set":"GlobalConstant.watchVideo","value":7})"
                            "\n"
                            R"({"t":2,"ad":{"network":"applovin","event":"REWARDAPPROVEDINFO|10|coins"}})"
                            "\n",
                        3);
    std::vector<int> coins;
    for (const json& line : run.trace) {
        if (line.contains("prefs") && line["prefs"].contains("coins"))
            coins.push_back(line["prefs"]["coins"].get<int>());
    }
    ASSERT_FALSE(coins.empty());
    EXPECT_EQ(coins.back(), 540);
    EXPECT_FALSE(LogTimes(run, "Reward Received").empty());
}

TEST_F(AdsRun, FirstMainMenuVisitShowsNoInterstitialAndCountsTheVisit) {
    GameExit run = Play("Menu",
                        AdsRunNetwork(30) + R"({"t":0,"ad":{"network":"admob","ready":true}})"
                                            "\n"
                                            R"({"t":2.5,"probe":"AdsIds"})"
                                            "\n",
                        3);
    EXPECT_EQ(Value(ProbeAt(run, "AdsIds", 2.5), "adsCount"), 1);
    for (const auto& [t, c] : AdCalls(run)) EXPECT_EQ(c.find("Interstitial("), std::string::npos) << c;
    for (const auto& [t, c] : AdCalls(run)) EXPECT_NE(c, "admob.showInterstitial");
}

TEST_F(AdsRun, KeysAndIdentifiersNeverReachTheLogOrTheTrace) {
    std::ofstream(settings_)
        << R"({"ad_config":{"ping_address":"192.0.2.1","applovin_sdk_key":"k3yZZ1",)"
           R"("admob_app_id":"appZZ2","admob_banner":"unitZZ3","video_game_id":"gameZZ4"}})";
    GameExit run = Play("GamePlay", AdsRunNetwork(30), 2);
    EXPECT_FALSE(AdCalls(run).empty());
    std::string all = run.errors + run.output;
    for (const json& line : run.trace) all += line.dump();
    EXPECT_EQ(all.find("ZZ"), std::string::npos);
}

TEST_F(AdsRun, TheAdPanelsRewardedButtonPaysOnceTheVideoHasPlayed) {
    GameExit run = Play("AdsTest",
                        AdsRunNetwork(30) +
                            R"({"t":0,"prefs":{"coins":0}})"
                            "\n"
                            R"({"t":0,"ad":{"network":"video","rewarded_ready":true,"result":"finished"}})"
                            "\n"
                            R"({"t":0.1,"probe":"AdsLoadPannel"})"
                            "\n"
                            R"({"t":0.6,"probe":"AdsLoadPannel"})"
                            "\n"
                            R"({"t":1,"set":"GlobalConstant.watchVideo","value":5})"
                            "\n"
                            R"({"t":1,"ui":"EnableRewarded"})"
                            "\n"
                            R"({"t":1.5,"ui":"ShowVideoAdsRewardedAd"})"
                            "\n",
                        6);
    // The loading overlay removes itself 0.3 s after it is shown.
    EXPECT_TRUE(ProbeAt(run, "AdsLoadPannel", 0.1)["found"].get<bool>());
    EXPECT_FALSE(ProbeAt(run, "AdsLoadPannel", 0.6)["found"].get<bool>());
    EXPECT_EQ(Between(run, 1.5, 1.6),
              std::vector<std::string>({"video.isReady(rewardedVideo)", "video.show(rewardedVideo)"}));
    // The video stays up for its 3 s; then the selection screen's code pays 500 coins.
    const auto paid = LogTimes(run, "The ad was successfully shown.");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_GT(paid.front(), 4.4);
    int coins = -1;
    for (const json& line : run.trace) {
        if (line.contains("prefs") && line["prefs"].contains("coins"))
            coins = line["prefs"]["coins"].get<int>();
    }
    EXPECT_EQ(coins, 500);
}

}  // namespace hc::test
