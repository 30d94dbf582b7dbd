// The ad section of the settings file: identifiers reach the ad configuration, and a bad entry
// changes nothing and never repeats the value, which may be a key.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsConfig.h"
#include "app/SettingsFile.h"

namespace hc {

// Feeds settings text to ApplySettings and judges the outcome by its return value, the error text
// and AdsConfig::Current(). That configuration is shared by the whole process, so it is reset both
// before and after each test; otherwise identifiers from one test would show up in the next.
class AdSettingsTest : public ::testing::Test {
  protected:
    AdSettingsTest() { AdsConfig::Current() = AdsConfig{}; }
    ~AdSettingsTest() override { AdsConfig::Current() = AdsConfig{}; }

    // The run options are discarded on return, so a test sees only the ad configuration and the
    // error.
    bool Apply(const std::string& text, std::string* error) {
        RunOptions options;
        return ApplySettings(text, options, error);
    }
};

TEST_F(AdSettingsTest, IdentifiersAndPlacementReachTheAdConfiguration) {
    std::string error;
    ASSERT_TRUE(Apply(R"({"ad_config":{"applovin_sdk_key":"k3y-123","admob_banner":"unit/1",
        "banner_position":"TopRight","banner_size":"Leaderboard","admob_test_device":"123456789012345",
        "ping_address":"192.0.2.7","remote_settings_url":"https://config.example/ads.json"}})",
                      &error))
        << error;
    const AdsConfig& config = AdsConfig::Current();
    EXPECT_EQ(config.applovinSdkKey, "k3y-123");
    EXPECT_EQ(config.adMobBanner, "unit/1");
    EXPECT_EQ(config.bannerPosition, BannerPosition::TopRight);
    EXPECT_EQ(config.bannerSize, BannerSize::Leaderboard);
    EXPECT_EQ(config.adMobTestDevice, "123456789012345");
    EXPECT_EQ(config.pingAddress, "192.0.2.7");
    EXPECT_EQ(config.remoteSettingsUrl, "https://config.example/ads.json");
}

TEST_F(AdSettingsTest, ABadEntryIsRefusedWithoutItsValue) {
    struct Case {
        // A complete JSON object with at least one entry. The loop drops its opening brace and
        // splices the rest in after a good entry: {"banner_size":"secret"} becomes
        // {"ad_config":{"video_game_id":"g1","banner_size":"secret"}}.
        const char* section;
        const char* says;
    };
    const Case cases[] = {
        {R"({"applovin_sdk_key":"secret with space"})", "applovin_sdk_key"},
        {R"({"applovin_sdk_key":42})", "must be a text"},
        {R"({"admob_test_device":"secret12345"})", "15 decimal digits"},
        {R"({"ping_address":"secret.example"})", "dotted IPv4"},
        {R"({"ping_address":"1.2.3.256"})", "dotted IPv4"},
        {R"({"remote_settings_url":"file:///secret"})", "http or https"},
        {R"({"banner_size":"secret"})", "Leaderboard"},
        {R"({"sdk_other":"secret"})", "unknown setting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        std::string error;
        // A good entry before the bad one is not kept either.
        EXPECT_FALSE(
            Apply(std::string(R"({"ad_config":{"video_game_id":"g1",)") + (c.section + 1) + "}", &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // The error may name the key but not echo the value, so a new case is covered here only if
        // its value, and not its key, contains this word.
        EXPECT_EQ(error.find("secret"), std::string::npos) << error;
        // The good entry's g1 would appear here if entries were stored before the whole section
        // had been accepted.
        EXPECT_EQ(AdsConfig::Current().videoAdsId, "");
    }
}

}  // namespace hc
