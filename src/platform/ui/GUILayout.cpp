/*
 * Stacks labels by advancing the service's shared cursor: at cursor 0 a label sits at y 4, the
 * next at 26.
 */
#include "platform/ui/GUILayout.h"

#include "platform/ui/GUI.h"
#include "platform/ui/UIService.h"

namespace hc {

void GUILayout::Label(std::string_view text) {
    UIService* ui = UIService::Current();
    if (!ui) return;
    float& cursor = ui->LayoutCursor();
    GUI::Label({kMargin, cursor + kMargin, static_cast<float>(ui->ScreenWidth()) - 2 * kMargin, kLineHeight},
               text);
    cursor += kLineHeight;
}

}  // namespace hc
