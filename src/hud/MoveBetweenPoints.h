#pragma once
// Steps its object along its own right axis by 0.1 a frame; a step that ends at world x <= 4
// is taken back (and one ending exactly at -4 is followed by one more), so an object whose first
// step lands right of x = 4 drifts away to the right and any other holds still.
#include "platform/core/Component.h"

namespace hc {

class MoveBetweenPoints : public Component {
  public:
    static constexpr float kStep = 0.1f;

    void Update() override;
};

}  // namespace hc
