#pragma once
// One call of the immediate-mode GUI pass, recorded for the renderer (and tests).
#include <string>

#include "platform/input/Rect.h"
#include "platform/math/Types.h"
#include "platform/ui/UITexture.h"

namespace hc {

enum class GUICommandKind { Label, Box, Texture, Button };

struct GUICommand {
    GUICommandKind kind = GUICommandKind::Label;
    Rect rect;  // screen pixels, origin TOP-LEFT, y down
    std::string text;
    UITexture texture;
    Color textColor{1, 1, 1, 1};        // GUI::color x GUI::contentColor
    Color backgroundColor{1, 1, 1, 1};  // GUI::color x GUI::backgroundColor (boxes, buttons)
    Color tint{1, 1, 1, 1};             // GUI::color (textures)
};

}  // namespace hc
