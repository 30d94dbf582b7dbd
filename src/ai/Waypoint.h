#pragma once
// A marker of a traffic waypoint route: seen while the scene is built and inspected, hidden in play.
#include "platform/core/Component.h"

namespace hc {

class Waypoint : public Component {
  public:
    void Start() override;
};

}  // namespace hc
