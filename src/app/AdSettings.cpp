/*
 * Checks the ad section key by key and applies it as a whole. ApplyAdConfig edits a copy of the
 * current configuration through a table from key to field, and the copy replaces the current one
 * only after the last key has passed. Banner keys go through name lookups instead of the table.
 */
#include "app/AdSettings.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>

#include "ads/AdsConfig.h"
#include "platform/automation/MessageText.h"
#include "platform/net/WebAddress.h"

namespace hc {

namespace {
using nlohmann::json;

constexpr std::size_t kMaxAdIdLength = 256;

// Needs four parts of one to three digits, each at most 255. The loop runs to i == size, so a
// trailing dot yields an empty part and "1.2.3." is refused, as is an empty text.
bool AdSettingsIsDottedIpv4(const std::string& text) {
    int parts = 0;
    std::size_t i = 0;
    while (i <= text.size()) {
        std::size_t end = text.find('.', i);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(i, end - i);
        // The length and digit tests come before std::stoi, which would throw on an empty or
        // non-numeric part.
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit) ||
            std::stoi(part) > 255) {
            return false;
        }
        ++parts;
        i = end + 1;
    }
    return parts == 4;
}

bool AdSettingsIsPrintable(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}
}  // namespace

std::string ApplyAdConfig(const json& section) {
    if (!section.is_object()) return "\"ad_config\" must be an object";
    // Keys the section leaves out keep their current values, as the copy starts from them.
    AdsConfig config = AdsConfig::Current();
    // The pointers lead into the local config, so the table is of no use once config has been
    // moved from.
    const std::map<std::string, std::string*, std::less<>> ids = {
        {"admob_app_id", &config.adAppId},
        {"admob_banner", &config.adMobBanner},
        {"admob_interstitial", &config.adMobInterstitial},
        {"admob_test_device", &config.adMobTestDevice},
        {"chartboost_id", &config.chartboostId},
        {"chartboost_signature", &config.chartboostSignature},
        {"applovin_sdk_key", &config.applovinSdkKey},
        {"video_game_id", &config.videoAdsId},
        {"remote_settings_url", &config.remoteSettingsUrl},
        {"ping_address", &config.pingAddress},
    };
    for (const auto& [key, value] : section.items()) {
        const std::string where = Quoted("ad_config." + key);
        if (!value.is_string()) return where + " must be a text";
        const std::string text = value.get<std::string>();
        if (key == "banner_position") {
            auto position = BannerPositionNamed(text);
            if (!position)
                return where + " must be Bottom, Top, TopLeft, TopRight, BottomLeft, BottomRight or Center";
            config.bannerPosition = *position;
            continue;
        }
        if (key == "banner_size") {
            auto size = BannerSizeNamed(text);
            if (!size)
                return where + " must be Banner, SmartBanner, MediumRectangle, IABBanner or Leaderboard";
            config.bannerSize = *size;
            continue;
        }
        auto target = ids.find(key);
        if (target == ids.end()) return "unknown setting " + where;
        // An empty text clears the field and skips the format checks below, which it would fail.
        if (text.empty()) {  // unset
            target->second->clear();
            continue;
        }
        // Runs before the digit checks, so isdigit only meets plain ASCII characters there.
        if (text.size() > kMaxAdIdLength || !AdSettingsIsPrintable(text)) {
            return where + " must be at most 256 printable characters without spaces";
        }
        if (key == "admob_test_device" &&
            (text.size() != 15 || !std::all_of(text.begin(), text.end(), ::isdigit))) {
            return where + " must be 15 decimal digits";
        }
        if (key == "ping_address" && !AdSettingsIsDottedIpv4(text))
            return where + " must be a dotted IPv4 address";
        if (key == "remote_settings_url" && !WebAddress::IsHttp(text))
            return where + " must be an http or https address";
        *target->second = text;
    }
    AdsConfig::Current() = std::move(config);
    return {};
}

}  // namespace hc
