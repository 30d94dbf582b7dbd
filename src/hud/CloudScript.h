#pragma once
// A cloud of the 2D sky backdrop: drifts left at its own speed and, once it leaves the sky at
// x = -15, asks the spawner on "Env" for a replacement and goes.
#include "platform/core/Component.h"

namespace hc {

class CloudScript : public Component {
  public:
    // The sky's left edge (local x) where a cloud is replaced.
    static constexpr float kLeftEdge = -15.0f;

    float velocityValue = 0;

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace hc
