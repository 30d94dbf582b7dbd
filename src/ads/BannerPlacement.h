#pragma once
// The banner placement chosen with the ad ids, in the game's own numbering.
#include <optional>
#include <string_view>

#include "platform/ads/AdScreen.h"

namespace hc {

enum class BannerPosition {
    Bottom = 0,
    Top = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};
enum class BannerSize { Banner = 0, SmartBanner = 1, MediumRectangle = 2, IABBanner = 3, Leaderboard = 4 };

std::string_view NameOf(BannerPosition position);
std::string_view NameOf(BannerSize size);
std::optional<BannerPosition> BannerPositionNamed(std::string_view name);
std::optional<BannerSize> BannerSizeNamed(std::string_view name);

// The SDK's values of the same names.
AdBannerPosition SdkPositionNamed(std::string_view name);
AdBannerSize SdkSizeNamed(std::string_view name);

}  // namespace hc
