#pragma once
// What a projectile hit: handed to the projectile's hit handler.
#include "platform/math/Types.h"

namespace hc {

class Collider;
class GameObject;

struct ProjectileHit {
    GameObject* gameObject = nullptr;  // the object of the collider hit (its tag is the hit's tag)
    Collider* collider = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
};

}  // namespace hc
