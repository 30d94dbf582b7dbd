#pragma once
// Turns the 2D layers into ImGui draw-list primitives: the retained UI (images with fill amounts,
// rotated and scaled, texts), the GUI pass's labels, boxes, buttons and textures, and the
// touch-control zones. All in screen pixels with the origin top-left.
#include <imgui.h>

#include <vector>

#include "platform/ui/GUICommand.h"
#include "platform/ui/UIDrawItem.h"
#include "platform/ui/UITexture.h"

namespace hc {

class GlFontSet;
class GlTextureCache;
class TouchControls;

class GlUiPainter {
  public:
    explicit GlUiPainter(GlTextureCache& textures) : textures_(textures) {}

    void SetFonts(GlFontSet* fonts) { fonts_ = fonts; }
    void PaintItem(ImDrawList& list, const UIDrawItem& item);
    void PaintGui(ImDrawList& list, const std::vector<GUICommand>& commands);
    void PaintTouchZones(ImDrawList& list, const TouchControls& controls, int screenWidth, int screenHeight);
    void PaintText(ImDrawList& list, const char* text, float size, ImU32 color, ImVec2 min, ImVec2 max,
                   int horizontal, int vertical, bool wrap);

  private:
    // The GL texture for a picture, or 0 when it names nothing known.
    unsigned TextureFor(const UITexture& texture);
    void PaintImage(ImDrawList& list, const UIDrawItem& item);

    GlTextureCache& textures_;
    GlFontSet* fonts_ = nullptr;
};

}  // namespace hc
