#pragma once
// What the ad stand-ins put on screen: banner strips and one full-screen ad at a time, each a
// plainly marked "Ad" panel of the size and place a real ad would take, so layouts can be checked.
// A full-screen ad closes by itself after its time (real time, so it also closes while play is
// paused) or by its close button, and then runs its close callback.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Rect.h"

namespace hc {

enum class AdBannerSize { Banner, SmartBanner, MediumRectangle, IABBanner, Leaderboard };
enum class AdBannerPosition { Bottom, Top, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner's place on a screen of that size (GUI space: origin top-left, y down). Sizes are
// the networks' density-independent ones, scaled with the screen height against 720.
Rect BannerRect(AdBannerSize size, AdBannerPosition position, int screenWidth, int screenHeight);

struct AdBannerSlot {
    std::string network;
    AdBannerSize size = AdBannerSize::Banner;
    AdBannerPosition position = AdBannerPosition::Bottom;
    bool shown = false;
};

namespace AdScreen {

// Kept alive by its owner (a banner view); the screen draws every live, shown slot.
std::shared_ptr<AdBannerSlot> AddBanner(std::string network, AdBannerSize size, AdBannerPosition position);

// Puts a full-screen ad up for `seconds`, or until its close button is pressed; `onClosed` runs
// when it goes. One at a time: while one is up, another is refused (false) and its callback
// never runs.
bool ShowFullScreen(std::string network, std::string kind, double seconds,
                    std::function<void(bool closedEarly)> onClosed);
bool FullScreenShowing();

// Closes the full-screen ad once its time is up (ad service, each frame; unscaled seconds).
void Advance(double now);
// Draws the panels in the GUI pass.
void Draw(int screenWidth, int screenHeight);
void Clear();

}  // namespace AdScreen
}  // namespace hc
