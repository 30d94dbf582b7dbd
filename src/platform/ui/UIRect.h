#pragma once
// Layout of a UI element inside its parent element (or its canvas), in canvas units with y up.
//
// Anchors are fractions of the parent's rectangle. With both anchors at one point the element has
// the size sizeDelta and its pivot sits anchoredPosition away from that point; with spread anchors
// the element stretches with the parent and sizeDelta is added to the spread. Rotation (about the
// pivot, counter-clockwise, degrees) and scale are the object's local transform: a tachometer
// needle is turned with transform().SetLocalEulerAngles({0, 0, angle}), a bar scaled with
// SetLocalScale. Children inherit both.
#include <array>

#include "platform/core/Component.h"
#include "platform/input/Rect.h"
#include "platform/math/Types.h"
#include "platform/ui/UIAffine.h"
#include "platform/ui/UIFrame.h"

namespace hc {

class Canvas;

class UIRect : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // Both anchors at one point of the parent (0,0 bottom-left ... 1,1 top-right).
    void SetAnchor(Vector2 anchor);
    // Fills the parent exactly.
    void Stretch();
    // Anchored at the parent's bottom-left with pivot at the element's bottom-left: position and
    // size as a rectangle of the parent (handy for a 1280 x 720 design).
    void Place(const Rect& rect);

    float RotationZ() const;
    void SetRotationZ(float degrees);

    // Resolved layout. FrameIn places the element in its parent's frame (the UI service walks the
    // tree with it); the others resolve the parents first.
    UIFrame FrameIn(const UIFrame& parent) const;
    UIFrame Frame() const;
    // The frame this element is laid out in: its nearest UIRect ancestor's, else its canvas's.
    UIFrame ParentFrame() const;
    Vector2 Size() const;
    // In the element's own space: the pivot is the origin.
    Rect LocalRect() const;
    // Element space to screen pixels (origin bottom-left).
    UIAffine LocalToScreen() const;
    // Bottom-left, top-left, top-right, bottom-right of the element, in screen pixels (y up).
    std::array<Vector2, 4> ScreenCorners() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // Moves the element so that its pivot lands on a screen point (a panel dragged by a finger).
    void SetScreenPosition(Vector2 screenPoint);
    Vector2 ScreenPosition() const;

    // The canvas this element is drawn by (the outermost one above it), or null.
    Canvas* RootCanvas() const;
};

}  // namespace hc
