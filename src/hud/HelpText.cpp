/*
 * Draws the fixed help lines as labels on each GUI pass.
 */
#include "hud/HelpText.h"

#include "platform/ui/GUILayout.h"

namespace hc {

void HelpText::OnGUI() {
    for (std::string_view line : kLines) GUILayout::Label(line);
}

}  // namespace hc
