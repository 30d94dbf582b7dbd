#pragma once
// Circles a point at a fixed height and distance, looking at it (the demo's main camera).
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace hc {

class DemoOrbitCamera : public Component {
  public:
    Vector3 centre{0, 0, 0};
    float radius = 120;
    float height = 60;
    float degreesPerSecond = 6;
    float angle = 210;

    void Start() override { Place(); }
    void LateUpdate() override;

  private:
    void Place();
};

}  // namespace hc
