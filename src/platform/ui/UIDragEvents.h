#pragma once
// Drag handlers for a UI element: a pointer that went down on it and then moved more than
// kDragThreshold pixels begins a drag; every later frame it moves is a drag step; lifting ends it.
// Handlers read the pointer from Input (the panel follows the first touch).
#include "platform/core/Component.h"
#include "platform/ui/UIEvent.h"

namespace hc {

class UIDragEvents : public Component {
  public:
    static constexpr float kDragThreshold = 10;

    UIEvent onBeginDrag;
    UIEvent onDrag;
    UIEvent onEndDrag;
};

}  // namespace hc
