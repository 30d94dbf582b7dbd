#pragma once
// Four fixed lines of help for the free-look camera, drawn in the GUI pass.
#include <array>
#include <string_view>

#include "platform/core/Component.h"

namespace hc {

class HelpText : public Component {
  public:
    static constexpr std::array<std::string_view, 4> kLines = {
        "Move mouse to move look-at point", "Use up and down arrows to change height",
        "Left-drag to orbit camera", "Right-drag to zoom camera"};

    void OnGUI() override;
};

}  // namespace hc
