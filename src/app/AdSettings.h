#pragma once
// The "ad_config" section of the settings file: the deployment's ad identifiers and keys, the
// banner placement, the remote settings address and the address the connectivity check pings:
//   {"ad_config":{"admob_app_id":"...","admob_banner":"...","admob_interstitial":"...",
//    "admob_test_device":"123456789012345","banner_position":"Bottom","banner_size":"Banner",
//    "chartboost_id":"...","chartboost_signature":"...","applovin_sdk_key":"...",
//    "video_game_id":"...","remote_settings_url":"https://...","ping_address":"192.0.2.1"}}
// Errors name the key, never the value: some values are keys that must stay out of logs.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace hc {

// Empty when the section was applied; otherwise what is wrong, and nothing was changed.
std::string ApplyAdConfig(const nlohmann::json& section);

}  // namespace hc
