#pragma once
// Automatic layout for the GUI pass: labels stacked top to bottom from the top-left corner of
// the screen, one line each. The stack starts again with each frame's pass.
#include <string_view>

namespace hc {

class GUILayout {
  public:
    static constexpr float kLineHeight = 22;
    static constexpr float kMargin = 4;

    static void Label(std::string_view text);
};

}  // namespace hc
