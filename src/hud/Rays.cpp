/*
 * Adds one degree to its object's z angle each frame.
 */
#include "hud/Rays.h"

#include "platform/core/Transform.h"

namespace hc {

void Rays::Update() {
    Vector3 euler = transform().EulerAngles();
    euler.z += 1.0f;
    transform().SetEulerAngles(euler);
}

}  // namespace hc
