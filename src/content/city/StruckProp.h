#pragma once
// A street prop that stands still until a vehicle hits it: its kinematic body then becomes a
// falling one, thrown along and tipped over by the blow, so lamps and bins fall when driven into.
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace hc {

class StruckProp : public Component {
  public:
    bool IsLoose() const { return loose_; }
    void OnCollisionEnter(const Collision& collision) override;
    void FixedUpdate() override;

  private:
    bool loose_ = false;
    Vector3 blow_{0, 0, 0};
    int blowIn_ = 0;  // physics steps until the blow is given
};

}  // namespace hc
