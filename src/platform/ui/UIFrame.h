#pragma once
// The space a UI element lays its children out in: its pivot is the origin, its rectangle spans
// -pivot * size to (1 - pivot) * size, and toScreen maps that space to screen pixels (y up).
#include "platform/math/Types.h"
#include "platform/ui/UIAffine.h"

namespace hc {

struct UIFrame {
    UIAffine toScreen;
    Vector2 size{0, 0};
    Vector2 pivot{0, 0};
};

}  // namespace hc
