#pragma once
// Stand-in for the interstitial network with named locations ("MainMenuEnd", "Static", ...).
#include <string_view>

namespace hc::Chartboost {

bool HasInterstitial(std::string_view location);
void ShowInterstitial(std::string_view location);
void CacheInterstitial(std::string_view location);

}  // namespace hc::Chartboost
