#pragma once
// The interstitial board's locations, by the names its SDK knows them.
#include <array>
#include <string_view>

namespace hc {

inline constexpr std::string_view kMainMenuEnd = "MainMenuEnd";
inline constexpr std::string_view kMainMenuStart = "MainMenuStart";
inline constexpr std::string_view kStatic = "Static";
inline constexpr std::string_view kGameLoopEnd = "GameLoopEnd";
// The order the ad panel caches them in.
inline constexpr std::array<std::string_view, 4> kChartboostLocations = {kMainMenuEnd, kMainMenuStart,
                                                                         kStatic, kGameLoopEnd};

}  // namespace hc
