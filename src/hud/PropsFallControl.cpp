/*
 * Releases its own rigid body when something tagged "Vehicle" collides with it.
 */
#include "hud/PropsFallControl.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace hc {

void PropsFallControl::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Vehicle")) return;
    if (auto* body = gameObject().GetComponent<Rigidbody>()) {
        // Gravity does not move a kinematic body, so that flag has to be cleared as well.
        body->isKinematic = false;
        body->useGravity = true;
    }
}

}  // namespace hc
