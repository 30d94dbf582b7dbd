#include "platform/ads/AdScreen.h"

#include <algorithm>
#include <optional>

#include "platform/core/Text.h"
#include "platform/ui/GUI.h"

namespace hc {

namespace {
struct AdBannerDims {
    float width, height;  // density-independent; 0 width = the whole screen width
};

AdBannerDims DimsOf(AdBannerSize size, int screenHeight) {
    switch (size) {
        case AdBannerSize::Banner:
            return {320, 50};
        case AdBannerSize::SmartBanner:
            return {0, screenHeight <= 400 ? 32.0f : screenHeight <= 720 ? 50.0f : 90.0f};
        case AdBannerSize::MediumRectangle:
            return {300, 250};
        case AdBannerSize::IABBanner:
            return {468, 60};
        case AdBannerSize::Leaderboard:
            return {728, 90};
    }
    return {320, 50};
}

struct AdFullScreen {
    std::string network;
    std::string kind;
    double seconds = 0;
    std::optional<double> closesAt;  // set on the first Advance after it went up
    std::function<void()> onClosed;
};

struct AdScreenState {
    std::vector<std::weak_ptr<AdBannerSlot>> banners;
    std::optional<AdFullScreen> fullScreen;
};

AdScreenState& State() {
    static AdScreenState state;
    return state;
}

template <class F>
void ForEachLiveBanner(F&& visit) {
    auto& banners = State().banners;
    std::erase_if(banners, [](const std::weak_ptr<AdBannerSlot>& b) { return b.expired(); });
    for (const auto& weak : banners) {
        if (auto slot = weak.lock(); slot && slot->shown) visit(*slot);
    }
}
}  // namespace

Rect BannerRect(AdBannerSize size, AdBannerPosition position, int screenWidth, int screenHeight) {
    const float scale = std::max(0.5f, static_cast<float>(screenHeight) / 720.0f);
    const AdBannerDims dims = DimsOf(size, screenHeight);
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
            break;
    }
    return {centreX, bottom, w, h};
}

namespace AdScreen {

std::shared_ptr<AdBannerSlot> AddBanner(std::string network, AdBannerSize size, AdBannerPosition position) {
    auto slot = std::make_shared<AdBannerSlot>(AdBannerSlot{std::move(network), size, position, false});
    State().banners.push_back(slot);
    return slot;
}

bool ShowFullScreen(std::string network, std::string kind, double seconds, std::function<void()> onClosed) {
    auto& state = State();
    if (state.fullScreen) return false;
    state.fullScreen =
        AdFullScreen{std::move(network), std::move(kind), seconds, std::nullopt, std::move(onClosed)};
    return true;
}

bool FullScreenShowing() {
    return State().fullScreen.has_value();
}

std::vector<std::string> Showing() {
    std::vector<std::string> out;
    if (const auto& full = State().fullScreen) out.push_back(Concat(full->network, " ", full->kind));
    ForEachLiveBanner([&](const AdBannerSlot& slot) { out.push_back(Concat(slot.network, " banner")); });
    return out;
}

void Advance(double now) {
    auto& full = State().fullScreen;
    if (!full) return;
    if (!full->closesAt) full->closesAt = now + full->seconds;
    if (now < *full->closesAt) return;
    std::function<void()> onClosed = std::move(full->onClosed);
    full.reset();
    if (onClosed) onClosed();
}

void Draw(int screenWidth, int screenHeight) {
    const Color saved = GUI::color;
    GUI::color = Color{1.0f, 0.85f, 0.2f, 1.0f};
    ForEachLiveBanner([&](const AdBannerSlot& slot) {
        GUI::Box(BannerRect(slot.size, slot.position, screenWidth, screenHeight),
                 Concat("Ad - ", slot.network, " banner"));
    });
    if (const auto& full = State().fullScreen) {
        const Rect whole{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
        GUI::Box(whole, Concat("Ad - ", full->network, " ", full->kind));
        GUI::Label(Rect{whole.width - 180, 20, 160, 40}, "closes by itself");
    }
    GUI::color = saved;
}

void Clear() {
    State() = AdScreenState{};
}

}  // namespace AdScreen
}  // namespace hc
