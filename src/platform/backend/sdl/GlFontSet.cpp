/*
 * For answers size requests from the fonts already in the atlas and queues the sizes it lacks;
 * Update, run between frames, turns that queue into a rebuild through Build. Init must run first,
 * as For returns null while there are no fonts. A rebuild clears the ImGui atlas, so a pointer
 * returned by For must not be kept across an Update that returns true.
 */
#include "platform/backend/sdl/GlFontSet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace hc {

namespace {

bool FontFileExists(const char* path) {
    return path && *path && std::ifstream(path).good();
}

}  // namespace

int GlFontSet::PixelsFor(float pixels) {
    return std::clamp(static_cast<int>(std::lround(pixels)), kMinPixels, kMaxPixels);
}

void GlFontSet::Init(ImGuiIO& io) {
    const char* candidates[] = {std::getenv("HC_UI_FONT"), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                                "/usr/share/fonts/TTF/DejaVuSans.ttf"};
    for (const char* path : candidates) {
        if (FontFileExists(path)) {
            path_ = path;
            break;
        }
    }
    // The GUI pass's 14 and the common HUD sizes at 1280 x 720.
    Build(io, {14, 16, 18, 22, 26, 32});
}

void GlFontSet::Build(ImGuiIO& io, const std::vector<int>& sizes) {
    std::vector<Sized> previous = std::move(fonts_);
    fonts_.clear();
    io.Fonts->Clear();
    if (!path_.empty()) {
        for (int pixels : sizes) {
            ImFont* font = io.Fonts->AddFontFromFileTTF(path_.c_str(), static_cast<float>(pixels));
            if (!font) continue;
            // A size that was already present keeps its last use, so a rebuild does not make old
            // sizes look fresh; a new one counts as used now.
            unsigned long long used = frame_;
            for (const Sized& old : previous) {
                if (old.pixels == pixels) used = old.lastUsed;
            }
            fonts_.push_back({pixels, font, used});
        }
    }
    // Reached without a font file or when no size could be loaded from it. The emptied path also
    // stops For from queueing sizes.
    if (fonts_.empty()) {
        // The built-in bitmap font, enlarged so scaled text stays readable.
        path_.clear();
        ImFontConfig config;
        config.SizePixels = 26;
        fonts_.push_back({26, io.Fonts->AddFontDefault(&config), frame_});
    }
    io.Fonts->Build();
    // The binary search in For needs ascending sizes.
    std::sort(fonts_.begin(), fonts_.end(),
              [](const Sized& a, const Sized& b) { return a.pixels < b.pixels; });
}

ImFont* GlFontSet::For(float pixels) {
    if (fonts_.empty()) return nullptr;
    // With 14, 16, 18, 22, 26 and 32 built, a request for 20 gets the 22 font and queues 20; 40
    // gets 32 and queues 40.
    const int want = PixelsFor(pixels);
    // The smallest rasterised size not below the request shrinks best; else the largest.
    auto it = std::lower_bound(fonts_.begin(), fonts_.end(), want,
                               [](const Sized& s, int p) { return s.pixels < p; });
    if (it == fonts_.end()) it = fonts_.end() - 1;
    it->lastUsed = frame_;
    if (it->pixels != want && !path_.empty() &&
        std::find(wanted_.begin(), wanted_.end(), want) == wanted_.end()) {
        wanted_.push_back(want);
    }
    return it->font;
}

bool GlFontSet::Update(ImGuiIO& io) {
    ++frame_;
    if (wanted_.empty()) return false;
    // Keep the most recently used sizes and make room for the new ones.
    std::vector<Sized> kept = fonts_;
    std::sort(kept.begin(), kept.end(),
              [](const Sized& a, const Sized& b) { return a.lastUsed > b.lastUsed; });
    // New sizes go first: with 6 wanted and 22 built, 18 of the built ones still fit under 24 and
    // the 4 least recently used drop out. The lists share no size, since For queues only sizes
    // missing from fonts_.
    std::vector<int> sizes = wanted_;
    for (const Sized& s : kept) {
        if (static_cast<int>(sizes.size()) >= kMaxSizes) break;
        sizes.push_back(s.pixels);
    }
    if (static_cast<int>(sizes.size()) > kMaxSizes) sizes.resize(kMaxSizes);
    wanted_.clear();
    Build(io, sizes);
    return true;
}

}  // namespace hc
