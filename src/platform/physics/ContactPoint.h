#pragma once
// One point of a contact between two colliders, as seen from the receiving side.
#include "platform/math/Types.h"

namespace hc {

class Collider;

struct ContactPoint {
    Vector3 point{0, 0, 0};   // world position, midway between the two surfaces
    Vector3 normal{0, 0, 0};  // unit, pointing from the other collider towards this one
    float separation = 0;     // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace hc
