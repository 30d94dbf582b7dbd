/*
 * Translates banner positions and sizes between enum values and names, and from names to the SDK's
 * enums. Both directions use the same two tables, in which an entry's index is its enum value.
 */
#include "ads/BannerPlacement.h"

#include <array>
#include <utility>

namespace hc {

namespace {
// Must stay in enumerator order: "TopRight" stands at index 3 because BannerPosition::TopRight is
// 3.
constexpr std::array<std::string_view, 7> kBannerPositionNames = {
    "Bottom", "Top", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
constexpr std::array<std::string_view, 5> kBannerSizeNames = {"Banner", "SmartBanner", "MediumRectangle",
                                                              "IABBanner", "Leaderboard"};

// The match is exact, including case: "Top" gives index 1, while "top" gives nullopt.
template <class E, std::size_t N>
std::optional<E> BannerNamed(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}
}  // namespace

std::string_view NameOf(BannerPosition position) {
    // A negative value turns into a huge index here, so the single upper bound check rejects it
    // too and the name comes back empty.
    const auto i = static_cast<std::size_t>(position);
    return i < kBannerPositionNames.size() ? kBannerPositionNames[i] : std::string_view{};
}

std::string_view NameOf(BannerSize size) {
    const auto i = static_cast<std::size_t>(size);
    return i < kBannerSizeNames.size() ? kBannerSizeNames[i] : std::string_view{};
}

std::optional<BannerPosition> BannerPositionNamed(std::string_view name) {
    return BannerNamed<BannerPosition>(kBannerPositionNames, name);
}

std::optional<BannerSize> BannerSizeNamed(std::string_view name) {
    return BannerNamed<BannerSize>(kBannerSizeNames, name);
}

// The SDK enumerations list the same names in the same order as the game's.
AdBannerPosition SdkPositionNamed(std::string_view name) {
    // An unknown name falls back to Bottom, so callers always get a valid position.
    return static_cast<AdBannerPosition>(BannerPositionNamed(name).value_or(BannerPosition::Bottom));
}

AdBannerSize SdkSizeNamed(std::string_view name) {
    return static_cast<AdBannerSize>(BannerSizeNamed(name).value_or(BannerSize::Banner));
}

}  // namespace hc
