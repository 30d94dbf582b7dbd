/*
 * Turns its object toward the target's current position each frame; without a target the rotation
 * stays.
 */
#include "hud/LookAtHead.h"

#include "platform/core/Transform.h"

namespace hc {

void LookAtHead::Update() {
    if (const Transform* t = target.Get()) transform().LookAt(t->Position());
}

}  // namespace hc
