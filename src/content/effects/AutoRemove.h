#pragma once
// Removes its object once it has been shown for `seconds` of game time (counted afresh each time
// the object is switched on), so one-off effects created directly do not pile up. The effect pool
// switches its copies off before their time is up, so pooled copies are never removed by it.
#include "platform/core/Component.h"

namespace hc {

class AutoRemove : public Component {
  public:
    float seconds = 3;

    void OnEnable() override { remaining_ = seconds; }
    void Update() override;

  private:
    float remaining_ = 0;
};

}  // namespace hc
