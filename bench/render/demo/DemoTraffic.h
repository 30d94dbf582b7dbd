#pragma once
// Drives its object back and forth along a straight road (the demo's cars).
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace hc {

class DemoTraffic : public Component {
  public:
    Vector3 from{0, 0, 0};
    Vector3 to{100, 0, 0};
    float speed = 12;
    float travelled = 0;

    void Update() override;
};

}  // namespace hc
