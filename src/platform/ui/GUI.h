#pragma once
// The immediate-mode GUI pass: components call these from OnGUI. Rectangles are screen pixels
// with the origin at the TOP-LEFT and y down. Each call is recorded into this frame's command
// list (cleared when the pass begins), which the renderer draws on top of everything and tests
// read. Outside a running UI service the calls record nothing and buttons read false.
#include <string_view>
#include <vector>

#include "platform/input/Rect.h"
#include "platform/math/Types.h"
#include "platform/ui/GUICommand.h"
#include "platform/ui/UITexture.h"

namespace hc {

class GUI {
  public:
    // Tints; reset to white when each frame's pass begins.
    inline static Color color{1, 1, 1, 1};
    inline static Color contentColor{1, 1, 1, 1};
    inline static Color backgroundColor{1, 1, 1, 1};

    static void Label(const Rect& rect, std::string_view text);
    static void Box(const Rect& rect, std::string_view text);
    static void DrawTexture(const Rect& rect, const UITexture& texture);
    // True in the frame a pointer that went down inside the rectangle lifts inside it.
    static bool Button(const Rect& rect, std::string_view text);

    // This frame's recorded calls, in call order.
    static const std::vector<GUICommand>& Commands();
};

}  // namespace hc
