#pragma once
// Something a canvas draws (an image or a text) on the UIRect of the same object.
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace hc {

class UIRect;

class UIGraphic : public Component {
  public:
    Color color{1, 1, 1, 1};  // alpha included
    // Whether the pointer can hit it. A hit graphic blocks what is drawn under it and hands the
    // press to the nearest button, slider or drag handler on its object or above it.
    bool raycastTarget = true;

    // Keeps the colour, changes only the alpha.
    void SetAlpha(float alpha) { color.a = alpha; }
    // The UIRect of the same object, or null.
    UIRect* rect() const;
};

}  // namespace hc
