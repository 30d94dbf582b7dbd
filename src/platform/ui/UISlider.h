#pragma once
// A value in [minValue, maxValue], clamped on every write, dragged left to right by the pointer.
// fillRect (if set) is stretched to the value's fraction of the slider; handleRect (if set) is
// anchored at it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"
#include "platform/ui/UIEvent.h"

namespace hc {

class UIRect;

class UISlider : public Component {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    // Fired with the new value (bind with UIAction::BindValue) when a write changes it.
    UIEvent onValueChanged;
    Ref<UIRect> fillRect;
    Ref<UIRect> handleRect;

    float value() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    // Moves the fill and handle to the value (the UI service calls it before drawing).
    void UpdateVisuals();
    // The pointer at a screen point sets the value from its place along the slider.
    void PointerAt(Vector2 screenPoint);

  private:
    float Clamped(float v) const;
    float value_ = 0;
};

}  // namespace hc
