/*
 * Turns JSON settings into changes to the run options and to shared ad and link state. The file
 * variant reads the text and passes it to the text variant, which walks the top-level keys and
 * sends the ad section to a helper of its own. Problems inside travel as exceptions and leave as a
 * false result with a message, so callers must pass a valid error pointer.
 */
#include "app/SettingsFile.h"

#include <nlohmann/json.hpp>

#include "app/AdSettings.h"
#include "app/InputFile.h"
#include "platform/ads/AdSteering.h"
#include "platform/automation/MessageText.h"
#include "screens/GetSplashLink.h"

namespace hc {

namespace {
using nlohmann::json;

// Carries a message that is already fit to show, which keeps it apart from the JSON library's
// exceptions, whose text is shortened first.
struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Validates and stores in one pass: values written before a bad entry throws stay in the network's
// behaviour.
void ApplyAds(const json& ads) {
    if (!ads.is_object()) throw SettingsError("\"ads\" must be an object of networks");
    for (const auto& [network, values] : ads.items()) {
        if (network != "admob" && network != "chartboost" && network != "applovin" && network != "video") {
            throw SettingsError("unknown ad network " + Quoted(network));
        }
        if (!values.is_object()) throw SettingsError("ad network " + Quoted(network) + " must be an object");
        // Held by reference, so the assignments below change the shared behaviour of that network
        // and not a copy.
        AdNetworkBehaviour& behaviour = AdBehaviour::Of(network);
        for (const auto& [key, value] : values.items()) {
            // Each branch tests key and value together. A known key with an unsuitable value, such
            // as a load_seconds of 601, therefore falls through to the final error; 0 and 600
            // themselves are accepted.
            if (key == "ready" && value.is_boolean()) {
                behaviour.interstitialReady = value.get<bool>();
            } else if (key == "rewarded_ready" && value.is_boolean()) {
                behaviour.rewardedReady = value.get<bool>();
            } else if (key == "result" && value.is_string() &&
                       (value == "finished" || value == "skipped" || value == "failed")) {
                behaviour.rewardedResult = value.get<std::string>();
            } else if ((key == "load_seconds" || key == "show_seconds") && value.is_number() && value >= 0 &&
                       value <= 600) {
                (key == "load_seconds" ? behaviour.loadSeconds : behaviour.showSeconds) = value.get<double>();
            } else {
                throw SettingsError("bad ad setting " + Quoted(network + "." + key));
            }
        }
    }
}
}  // namespace

// Keys take effect one by one. With {"fullscreen":true,"zoom":1} the call returns false because of
// zoom, yet fullscreen has already been set.
bool ApplySettings(std::string_view text, RunOptions& options, std::string* error) {
    try {
        json settings = json::parse(text);
        if (!settings.is_object()) throw SettingsError("the settings must be a JSON object");
        for (const auto& [key, value] : settings.items()) {
            if (key == "control_mode" && value.is_string() && (value == "keyboard" || value == "touch")) {
                options.controlMode = value.get<std::string>();
            } else if (key == "fullscreen" && value.is_boolean()) {
                options.fullscreen = value.get<bool>();
            } else if (key == "ads") {
                ApplyAds(value);
            } else if (key == "more_games_url" && value.is_string()) {
                GetSplashLink::mainServerUrl = value.get<std::string>();
            } else if (key == "ad_config") {
                // An empty string from ApplyAdConfig means success; other text becomes the error
                // message.
                if (std::string wrong = ApplyAdConfig(value); !wrong.empty()) throw SettingsError(wrong);
            } else {
                throw SettingsError("unknown or mistyped setting " + Quoted(key));
            }
        }
        return true;
    } catch (const SettingsError& e) {
        *error = e.what();
    } catch (const json::exception& e) {
        // The reader's message quotes what it last read, which can be the whole file.
        *error = "not valid JSON (" + OneLine(e.what(), 160) + ")";
    }
    return false;
}

bool ApplySettingsFile(const std::string& path, RunOptions& options, std::string* error) {
    std::string text;
    // The reader leaves its reason in the error, which is then prefixed with the option's name.
    if (!ReadInputFile(path, kMaxSettingsBytes, text, *error)) {
        *error = "--settings: " + *error;
        return false;
    }
    if (ApplySettings(text, options, error)) return true;
    *error = OneLine(path, 200) + ": " + *error;
    return false;
}

}  // namespace hc
