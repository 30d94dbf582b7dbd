#pragma once
// What a collision callback is told about the other side of a contact. Valid only during the call.
#include <vector>

#include "platform/math/Types.h"
#include "platform/physics/ContactPoint.h"

namespace hc {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the body the other collider is attached to, or null
    GameObject* gameObject = nullptr;  // the other collider's own object (its tag is the contact's tag)
    Transform* transform = nullptr;    // that object's transform
    // The other body's velocity minus this one's, both taken before the step that made the contact.
    Vector3 relativeVelocity{0, 0, 0};
    // Total impulse the solver applied between the two in that step (zero with kinematic-only pairs).
    Vector3 impulse{0, 0, 0};
    std::vector<ContactPoint> contacts;
};

}  // namespace hc
