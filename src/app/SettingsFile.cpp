#include "app/SettingsFile.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/ads/AdSteering.h"

namespace hc {

namespace {
using nlohmann::json;

struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void ApplyAds(const json& ads) {
    if (!ads.is_object()) throw SettingsError("\"ads\" must be an object of networks");
    for (const auto& [network, values] : ads.items()) {
        if (network != "admob" && network != "chartboost" && network != "applovin" && network != "video") {
            throw SettingsError("unknown ad network \"" + network + "\"");
        }
        if (!values.is_object()) throw SettingsError("ad network \"" + network + "\" must be an object");
        AdNetworkBehaviour& behaviour = AdBehaviour::Of(network);
        for (const auto& [key, value] : values.items()) {
            if (key == "ready" && value.is_boolean()) {
                behaviour.interstitialReady = value.get<bool>();
            } else if (key == "rewarded_ready" && value.is_boolean()) {
                behaviour.rewardedReady = value.get<bool>();
            } else if (key == "result" && value.is_string() &&
                       (value == "finished" || value == "skipped" || value == "failed")) {
                behaviour.rewardedResult = value.get<std::string>();
            } else {
                throw SettingsError("bad ad setting \"" + network + "." + key + "\"");
            }
        }
    }
}
}  // namespace

bool ApplySettingsFile(const std::string& path, RunOptions& options, std::string* error) {
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw SettingsError("cannot read the settings file");
        json settings = json::parse(in);
        if (!settings.is_object()) throw SettingsError("the settings must be a JSON object");
        for (const auto& [key, value] : settings.items()) {
            if (key == "control_mode" && value.is_string() && (value == "keyboard" || value == "touch")) {
                options.controlMode = value.get<std::string>();
            } else if (key == "fullscreen" && value.is_boolean()) {
                options.fullscreen = value.get<bool>();
            } else if (key == "ads") {
                ApplyAds(value);
            } else {
                throw SettingsError("unknown or mistyped setting \"" + key + "\"");
            }
        }
        return true;
    } catch (const std::exception& e) {
        *error = path + ": " + e.what();
        return false;
    }
}

}  // namespace hc
