#pragma once
// Moves its object along the children of the scene object named "Waypoints", one after another, at
// `movementSpeed`, turning halfway toward the target each physics step; removed after the last.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {

class Transform;

class WaypointRider : public Component {
  public:
    int _targetWaypoint = 0;
    Ref<Transform> _waypoints;
    float movementSpeed = 3;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace hc
