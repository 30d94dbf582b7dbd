#pragma once
// The UI font, rasterised at the pixel sizes text is drawn at, so letters stay crisp at any
// window size instead of being stretched from one size. A size drawn for the first time is taken
// from the nearest rasterised one for that frame and added to the atlas before the next; at most
// kMaxSizes are kept (the least recently asked go first). Without a font file the built-in bitmap
// font is scaled as before.
#include <imgui.h>

#include <string>
#include <vector>

namespace hc {

class GlFontSet {
  public:
    static constexpr int kMaxSizes = 24;
    static constexpr int kMinPixels = 6;
    static constexpr int kMaxPixels = 256;

    // Finds the font file (HC_UI_FONT, then the usual system fonts) and builds the first sizes.
    void Init(ImGuiIO& io);
    // The font to draw `pixels`-high text with.
    ImFont* For(float pixels);
    // Between frames: rebuilds the atlas when new sizes were asked for. True when it changed
    // (its texture must be uploaded again).
    bool Update(ImGuiIO& io);

    // The pixel size a request is rasterised at.
    static int PixelsFor(float pixels);

  private:
    struct Sized {
        int pixels = 0;
        ImFont* font = nullptr;
        unsigned long long lastUsed = 0;
    };
    void Build(ImGuiIO& io, const std::vector<int>& sizes);

    std::string path_;
    std::vector<Sized> fonts_;  // by size
    std::vector<int> wanted_;
    unsigned long long frame_ = 0;
};

}  // namespace hc
