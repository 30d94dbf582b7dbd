/*
 * Turns each immediate-mode call into a command stored by the current UI service. Tints are
 * multiplied in at call time, so changing one affects later calls only.
 */
#include "platform/ui/GUI.h"

#include <string>

#include "platform/ui/UIService.h"

namespace hc {

namespace {

void Record(GUICommandKind kind, const Rect& rect, std::string_view text,
            const UITexture* texture = nullptr) {
    UIService* ui = UIService::Current();
    if (!ui) return;
    GUICommand c;
    c.kind = kind;
    c.rect = rect;
    // The command is read after the call returns, so it owns a copy of the text the view points
    // to.
    c.text = std::string(text);
    if (texture) c.texture = *texture;
    c.textColor = Multiply(GUI::color, GUI::contentColor);
    c.backgroundColor = Multiply(GUI::color, GUI::backgroundColor);
    c.tint = GUI::color;
    ui->Record(std::move(c));
}

}  // namespace

void GUI::Label(const Rect& rect, std::string_view text) {
    Record(GUICommandKind::Label, rect, text);
}

void GUI::Box(const Rect& rect, std::string_view text) {
    Record(GUICommandKind::Box, rect, text);
}

void GUI::DrawTexture(const Rect& rect, const UITexture& texture) {
    Record(GUICommandKind::Texture, rect, {}, &texture);
}

bool GUI::Button(const Rect& rect, std::string_view text) {
    Record(GUICommandKind::Button, rect, text);
    // Recording comes first, so the button is drawn whether or not it was clicked.
    UIService* ui = UIService::Current();
    return ui && ui->GuiClicked(rect);
}

const std::vector<GUICommand>& GUI::Commands() {
    // Static, so the returned reference stays valid when there is no service.
    static const std::vector<GUICommand> kNone;
    UIService* ui = UIService::Current();
    return ui ? ui->GuiCommands() : kNone;
}

}  // namespace hc
