/*
 * Keeps the banner slots and the single full-screen ad in one shared state, places banners by
 * screen size and draws them all as labelled panels. Owners switch their slots on and off
 * directly, while the screen holds them weakly. A full-screen ad goes from ShowFullScreen to
 * Advance, which starts its clock on the first call and closes it on a later one. The close button
 * in Draw just sets a flag for the next Advance.
 */
#include "platform/ads/AdScreen.h"

#include <algorithm>
#include <optional>

#include "platform/core/Text.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/GUI.h"

namespace hc {

namespace {
struct AdBannerDims {
    float width, height;  // density-independent; 0 width = the whole screen width
};

AdBannerDims AdBannerDimsOf(AdBannerSize size, int screenHeight) {
    switch (size) {
        case AdBannerSize::Banner:
            return {320, 50};
        case AdBannerSize::SmartBanner:
            // The height goes in steps, before BannerRect scales it: a screen 400 high gives 32,
            // 401 gives 50 and 721 gives 90.
            return {0, screenHeight <= 400 ? 32.0f : screenHeight <= 720 ? 50.0f : 90.0f};
        case AdBannerSize::MediumRectangle:
            return {300, 250};
        case AdBannerSize::IABBanner:
            return {468, 60};
        case AdBannerSize::Leaderboard:
            return {728, 90};
    }
    // Reached for a value outside the enum, which is treated as a plain banner.
    return {320, 50};
}

struct AdFullScreen {
    std::string network;
    std::string kind;
    double seconds = 0;
    std::optional<double> closesAt;  // set on the first Advance after it went up
    std::function<void(bool closedEarly)> onClosed;
    // Set by the close button in Draw, read by Advance and passed on to onClosed.
    bool closedEarly = false;
};

struct AdScreenState {
    // Weak, so a banner leaves the screen once its last owner lets go of the slot.
    std::vector<std::weak_ptr<AdBannerSlot>> banners;
    std::optional<AdFullScreen> fullScreen;
};

AdScreenState& AdScreenNow() {
    static AdScreenState state;
    return state;
}

// A solid, plainly coloured panel with its label in the middle: nothing a player could take for
// the game's own screens.
void AdScreenPanel(const Rect& rect, const std::string& label, float opacity = 0.95f) {
    static const std::string kFillName = "AdPanelFill";
    // Made on first use and found by name afterwards; one texel is enough to stretch over a panel
    // of any size.
    if (!TextureLibrary::Find(kFillName)) TextureLibrary::Register(kFillName, Texture::Create(1, 1));
    GUI::color = Color{0.98f, 0.8f, 0.2f, opacity};
    GUI::DrawTexture(rect, TextureLibrary::Sprite(kFillName));
    GUI::color = Color{1, 1, 1, 1};
    GUI::contentColor = Color{0.1f, 0.08f, 0.02f, 1};
    // Roughly centred: the GUI font is about 8 pixels a character.
    const float textWidth = 8.0f * static_cast<float>(label.size());
    // A 17-character label (136 px) on a panel 320 wide starts 92 px in; text wider than the panel
    // starts 4 px in.
    GUI::Label(Rect{rect.x + std::max(4.0f, (rect.width - textWidth) * 0.5f),
                    rect.y + std::max(2.0f, rect.height * 0.5f - 10), rect.width, 24},
               label);
}

template <class F>
void ForEachLiveBanner(F&& visit) {
    auto& banners = AdScreenNow().banners;
    // Slots without an owner are removed here, so the list does not keep growing as banners are
    // replaced.
    std::erase_if(banners, [](const std::weak_ptr<AdBannerSlot>& b) { return b.expired(); });
    for (const auto& weak : banners) {
        if (auto slot = weak.lock(); slot && slot->shown) visit(*slot);
    }
}
}  // namespace

Rect BannerRect(AdBannerSize size, AdBannerPosition position, int screenWidth, int screenHeight) {
    // A screen 1080 high gives 1.5, so a 320 x 50 banner becomes 480 x 75; under 360 the scale
    // stays at 0.5.
    const float scale = std::max(0.5f, static_cast<float>(screenHeight) / 720.0f);
    const AdBannerDims dims = AdBannerDimsOf(size, screenHeight);
    // Width and height are capped at the screen's, which keeps the corners computed below from
    // going negative.
    const float w =
        dims.width == 0 ? static_cast<float>(screenWidth) : std::min(dims.width * scale, float(screenWidth));
    const float h = std::min(dims.height * scale, static_cast<float>(screenHeight));
    const float left = 0, centreX = (screenWidth - w) * 0.5f, right = screenWidth - w;
    const float top = 0, centreY = (screenHeight - h) * 0.5f, bottom = screenHeight - h;
    switch (position) {
        case AdBannerPosition::Top:
            return {centreX, top, w, h};
        case AdBannerPosition::TopLeft:
            return {left, top, w, h};
        case AdBannerPosition::TopRight:
            return {right, top, w, h};
        case AdBannerPosition::BottomLeft:
            return {left, bottom, w, h};
        case AdBannerPosition::BottomRight:
            return {right, bottom, w, h};
        case AdBannerPosition::Center:
            return {centreX, centreY, w, h};
        case AdBannerPosition::Bottom:
            // Leaves the switch for the final return, which also serves a value outside the enum.
            break;
    }
    return {centreX, bottom, w, h};
}

namespace AdScreen {

std::shared_ptr<AdBannerSlot> AddBanner(std::string network, AdBannerSize size, AdBannerPosition position) {
    auto slot = std::make_shared<AdBannerSlot>(AdBannerSlot{std::move(network), size, position, false});
    AdScreenNow().banners.push_back(slot);
    return slot;
}

bool ShowFullScreen(std::string network, std::string kind, double seconds,
                    std::function<void(bool closedEarly)> onClosed) {
    auto& state = AdScreenNow();
    if (state.fullScreen) return false;
    state.fullScreen =
        AdFullScreen{std::move(network), std::move(kind), seconds, std::nullopt, std::move(onClosed), false};
    return true;
}

bool FullScreenShowing() {
    return AdScreenNow().fullScreen.has_value();
}

void Advance(double now) {
    auto& full = AdScreenNow().fullScreen;
    if (!full) return;
    // The time starts here because ShowFullScreen gets no clock: a 3 s ad first seen at 10 closes
    // at 13.
    if (!full->closesAt) full->closesAt = now + full->seconds;
    // Reaching closesAt exactly closes the ad, and the close button ends it before that.
    if (now < *full->closesAt && !full->closedEarly) return;
    // The callback is moved out and the ad removed before the call, so onClosed can put up another
    // full-screen ad without being refused or having it wiped.
    std::function<void(bool)> onClosed = std::move(full->onClosed);
    const bool early = full->closedEarly;
    full.reset();
    if (onClosed) onClosed(early);
}

void Draw(int screenWidth, int screenHeight) {
    // The panels change these shared GUI colours, so they are put back at the end for whatever
    // draws next.
    const Color savedColor = GUI::color, savedContent = GUI::contentColor;
    ForEachLiveBanner([&](const AdBannerSlot& slot) {
        AdScreenPanel(BannerRect(slot.size, slot.position, screenWidth, screenHeight),
                      Concat("Ad - ", slot.network, " banner"));
    });
    // Drawn after the banners so that it covers them.
    if (auto& full = AdScreenNow().fullScreen) {
        const float w = static_cast<float>(screenWidth);
        AdScreenPanel(Rect{0, 0, w, static_cast<float>(screenHeight)},
                      Concat("Ad - ", full->network, " ", full->kind), 1.0f);
        // AdScreenPanel leaves a dark content colour behind; the close button needs light text.
        GUI::color = Color{1, 1, 1, 1};
        GUI::contentColor = Color{1, 1, 1, 1};
        // Closed by hand, it ends at the next delivery (a rewarded video then counts as skipped).
        if (GUI::Button(Rect{w - 110, 12, 96, 36}, "Close")) full->closedEarly = true;
    }
    GUI::color = savedColor;
    GUI::contentColor = savedContent;
}

void Clear() {
    // An ad that is up vanishes without its onClosed, and slots still held by their owners are no
    // longer drawn.
    AdScreenNow() = AdScreenState{};
}

}  // namespace AdScreen
}  // namespace hc
