/*
 * Copies the name at the selection's current index to the label on each update, or blank text when
 * out of range.
 */
#include "content/menu/SelectionNameLabel.h"

#include "platform/ui/UIText.h"
#include "screens/ObjectSelection.h"

namespace hc {

void SelectionNameLabel::Update() {
    if (!selection || !label) return;
    const int index = selection->index;
    label->text =
        index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<size_t>(index)] : "";
}

}  // namespace hc
