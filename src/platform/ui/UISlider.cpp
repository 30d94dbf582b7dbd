/*
 * Keeps a number within its range and mirrors it in the anchors of the fill and the handle.
 * Pointer input becomes a fraction, then a value, and ends in SetValue, so dragging and code share
 * one notification path.
 */
#include "platform/ui/UISlider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UIRect.h"

namespace hc {

float UISlider::Clamped(float v) const {
    // Sorted, so a slider with minValue above maxValue works and runs backwards.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float UISlider::value() const {
    return Clamped(value_);
}

void UISlider::SetValue(float v) {
    // The clamped value, not the stored one: with 8 stored and maxValue lowered to 5, writing 5
    // fires nothing.
    const float before = value();
    SetValueWithoutNotify(v);
    if (value_ != before) onValueChanged.Invoke(value_);
}

void UISlider::SetValueWithoutNotify(float v) {
    value_ = Clamped(v);
    UpdateVisuals();
}

float UISlider::normalizedValue() const {
    // An empty range has no fraction and counts as 0.
    return maxValue == minValue ? 0.0f : Mathf::InverseLerp(minValue, maxValue, value());
}

void UISlider::SetNormalizedValue(float fraction) {
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(fraction)));
}

void UISlider::UpdateVisuals() {
    const float t = normalizedValue();
    if (UIRect* fill = fillRect.Get()) {
        fill->anchorMin = {0, fill->anchorMin.y};
        fill->anchorMax = {t, fill->anchorMax.y};
    }
    if (UIRect* handle = handleRect.Get()) {
        handle->anchorMin = {t, handle->anchorMin.y};
        handle->anchorMax = {t, handle->anchorMax.y};
    }
}

void UISlider::PointerAt(Vector2 screenPoint) {
    const UIRect* r = gameObject().GetComponent<UIRect>();
    if (!r) return;
    const UIFrame f = r->Frame();
    const Vector2 local = f.toScreen.Inverse().Apply(screenPoint);
    const float left = -f.pivot.x * f.size.x;
    // At width 200 and pivot 0.5, left is -100, so local x 50 gives 0.75.
    SetNormalizedValue(f.size.x > 0 ? (local.x - left) / f.size.x : 0.0f);
}

}  // namespace hc
