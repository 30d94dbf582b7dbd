/*
 * Adds the string, size and alignment that the drawing code reads.
 */
#pragma once
// A text label.
#include <string>

#include "platform/ui/UIGraphic.h"

namespace hc {

enum class UITextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class UIText : public UIGraphic {
  public:
    // By default a label does not block presses meant for what lies beneath it.
    UIText() { raycastTarget = false; }

    std::string text;
    int fontSize = 14;  // canvas units
    UITextAlignment alignment = UITextAlignment::UpperLeft;
};

}  // namespace hc
