/*
 * Steps its object along the route on the physics clock. Start looks the route up once, and
 * without it FixedUpdate does nothing. Each step either moves toward the current child or, when
 * already within 0.1 of it, only advances the index or destroys the object.
 */
#include "traffic/WaypointRider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace hc {

namespace {
constexpr float kWaypointReached = 0.1f;
}  // namespace

void WaypointRider::Start() {
    if (GameObject* route = Engine::Current().Find("Waypoints")) _waypoints = route->transform();
}

void WaypointRider::FixedUpdate() {
    if (!_waypoints || _targetWaypoint < 0 || _targetWaypoint >= _waypoints->ChildCount()) return;
    const Vector3 target = _waypoints->GetChild(_targetWaypoint)->Position();
    Transform& self = transform();
    const Vector3 toTarget = target - self.Position();
    if (Vec::Magnitude(toTarget) >= kWaypointReached) {
        self.SetPosition(Vec::MoveTowards(self.Position(), target, movementSpeed * Time::fixedDeltaTime()));
        // toTarget was taken before the move and is at least 0.1 long, so LookRotation gets no
        // zero direction.
        self.SetRotation(Rot::Slerp(self.Rotation(), Rot::LookRotation(toTarget), 0.5f));
    } else if (_targetWaypoint == _waypoints->ChildCount() - 1) {
        Engine::Current().Destroy(gameObject());
    } else {
        ++_targetWaypoint;
    }
}

}  // namespace hc
