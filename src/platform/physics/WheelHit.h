#pragma once
// Where a physics wheel touches the ground; everything zero (and no collider) without contact.
#include "platform/math/Types.h"

namespace hc {

class Collider;

struct WheelHit {
    Collider* collider = nullptr;
    Vector3 point{0, 0, 0};        // contact point on the ground
    Vector3 normal{0, 0, 0};       // ground normal there
    Vector3 forwardDir{0, 0, 0};   // rolling direction along the ground
    Vector3 sidewaysDir{0, 0, 0};  // to the wheel's right along the ground
    float force = 0;               // suspension force, newtons
    float forwardSlip = 0;         // see WheelCollider.h
    float sidewaysSlip = 0;
};

}  // namespace hc
