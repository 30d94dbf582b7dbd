/*
 * Resolves anchors, pivot, size and local transform into a frame that maps element space to screen
 * pixels. Nothing is cached: each query climbs to the root canvas and composes the frames back
 * down, so an anchor write shows in the next call. Code that already holds the parent's frame
 * should call FrameIn and skip that climb.
 */
#include "platform/ui/UIRect.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace hc {

void UIRect::SetAnchor(Vector2 anchor) {
    anchorMin = anchorMax = anchor;
}

void UIRect::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void UIRect::Place(const Rect& rect) {
    anchorMin = anchorMax = {0, 0};
    pivot = {0, 0};
    anchoredPosition = {rect.x, rect.y};
    sizeDelta = {rect.width, rect.height};
}

float UIRect::RotationZ() const {
    return transform().LocalEulerAngles().z;
}

void UIRect::SetRotationZ(float degrees) {
    Vector3 e = transform().LocalEulerAngles();
    e.z = degrees;
    transform().SetLocalEulerAngles(e);
}

// Anchors pick the box lo..hi in the parent, and the pivot point is taken from that box before
// sizeDelta is added, so sizeDelta grows the element around its pivot. In a 1280 x 720 parent with
// pivot 0, both anchors at 0.5 and sizeDelta 100 give a 100 x 100 element with its pivot at (640,
// 360).
UIFrame UIRect::FrameIn(const UIFrame& parent) const {
    const Vector2 parentMin = -parent.pivot * parent.size;
    const Vector2 lo = parentMin + anchorMin * parent.size;
    const Vector2 hi = parentMin + anchorMax * parent.size;
    const Vector2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    const Vector3 scale = transform().LocalScale();
    UIFrame frame;
    frame.size = (hi - lo) + sizeDelta;
    frame.pivot = pivot;
    // Read right to left: scale, rotate about the pivot, move to the pivot's place, then apply the
    // parent. Another order would swing or scale the offset too.
    frame.toScreen = parent.toScreen * UIAffine::Translate(pivotAt) * UIAffine::Rotate(RotationZ()) *
                     UIAffine::Scale({scale.x, scale.y});
    return frame;
}

UIFrame UIRect::ParentFrame() const {
    for (Transform* t = transform().Parent(); t; t = t->Parent()) {
        GameObject& o = t->gameObject();
        // Tested before UIRect, so a rect on the root canvas object itself is ignored, as in the
        // service's tree walk.
        if (Canvas* canvas = o.GetComponent<Canvas>(); canvas && canvas->IsRoot()) return canvas->RootFrame();
        if (UIRect* r = o.GetComponent<UIRect>()) return r->Frame();
    }
    return Canvas::DefaultRootFrame();
}

UIFrame UIRect::Frame() const {
    return FrameIn(ParentFrame());
}

Vector2 UIRect::Size() const {
    return Frame().size;
}

Rect UIRect::LocalRect() const {
    const UIFrame f = Frame();
    return {-f.pivot.x * f.size.x, -f.pivot.y * f.size.y, f.size.x, f.size.y};
}

UIAffine UIRect::LocalToScreen() const {
    return Frame().toScreen;
}

std::array<Vector2, 4> UIRect::ScreenCorners() const {
    const UIFrame f = Frame();
    const Vector2 lo = -f.pivot * f.size;
    const Vector2 hi = lo + f.size;
    return {f.toScreen.Apply(lo), f.toScreen.Apply({lo.x, hi.y}), f.toScreen.Apply(hi),
            f.toScreen.Apply({hi.x, lo.y})};
}

bool UIRect::ContainsScreenPoint(Vector2 screenPoint) const {
    const UIFrame f = Frame();
    const Vector2 local = f.toScreen.Inverse().Apply(screenPoint);
    const Vector2 lo = -f.pivot * f.size;
    return Rect{lo.x, lo.y, f.size.x, f.size.y}.Contains(local);
}

Vector2 UIRect::ScreenPosition() const {
    return Frame().toScreen.Apply({0, 0});
}

void UIRect::SetScreenPosition(Vector2 screenPoint) {
    const UIFrame parent = ParentFrame();
    const UIAffine toParent = parent.toScreen.Inverse();
    // Only the difference of the two points matters, so the anchors need not be known. Under a
    // parent scaled by 2, moving 20 pixels right adds 10.
    anchoredPosition += toParent.Apply(screenPoint) - toParent.Apply(ScreenPosition());
}

Canvas* UIRect::RootCanvas() const {
    Canvas* found = nullptr;
    for (Transform* t = &transform(); t; t = t->Parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    }
    return found;
}

}  // namespace hc
