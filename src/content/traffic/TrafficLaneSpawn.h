#pragma once
// A scripted run's way to put a car of the traffic on a chosen lane: placed near a node, it asks the
// population creator for a car at the nearest node (with a route, as the creator's own cars), on
// top of the population's cap, names it as itself, then removes itself.
#include "platform/core/Component.h"

namespace hc {

class TrafficLaneSpawn : public Component {
  public:
    float searchRadius = 15;

    void Start() override;
};

}  // namespace hc
