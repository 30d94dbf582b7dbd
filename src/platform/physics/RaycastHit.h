#pragma once
// Result of a ray cast against the 3D world.
#include "platform/math/Types.h"

namespace hc {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, or null
    Transform* transform = nullptr;  // the collider's object
};

}  // namespace hc
