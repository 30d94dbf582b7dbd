#pragma once
// On a physics wheel: while the wheel slides sideways by more than `startSlipValue` it adds a
// mark point each physics step (a little ahead of the contact, as the wheel moves on), chained
// into one strip; a step with less slip ends the strip.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {

class GameObject;
class Skidmarks;
class WheelCollider;

class WheelSkidmarks : public Component {
  public:
    Ref<GameObject> skidCaller;
    float startSlipValue = 0.4f;
    Ref<Skidmarks> skidmarks;
    int lastSkidmark = -1;
    Ref<WheelCollider> wheel_col;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace hc
