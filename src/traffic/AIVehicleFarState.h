#pragma once
// What a traffic vehicle keeps while it follows its lane without physics, far from the player.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Types.h"

namespace hc {

class Collider;
class Component;

struct AIVehicleFarState {
    float speed = 0;  // units/s along the heading
    float height = 0;
    float maxSteerAngle = 0;  // degrees, of the vehicle's front wheel
    float wheelBase = 0;
    // The pose it drives, ahead of the transform between the frames it is written out.
    Vector3 position{0, 0, 0};
    float yaw = 0;
    bool unwritten = false;
    bool blocked = false;  // the bumper's last look
    bool sighted = false;  // the camera's last look: in its view and not behind a building
    float heldNear = 0;    // seconds it stays on its wheels after a hand-back
    std::vector<Collider*> touching;
    // Parts switched off for the far level (driving, wheels, the driver's animation), back on at the
    // hand-back.
    std::vector<Ref<Component>> rested;
};

}  // namespace hc
