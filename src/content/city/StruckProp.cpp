#include "content/city/StruckProp.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace hc {

void StruckProp::OnCollisionEnter(const Collision& collision) {
    if (loose_ || !collision.gameObject || !collision.gameObject->CompareTag("Vehicle")) return;
    auto* body = gameObject().GetComponent<Rigidbody>();
    if (!body) return;
    body->isKinematic = false;
    body->useGravity = true;
    loose_ = true;
    // The held prop stopped the vehicle for that step, so it takes the blow. A body coming loose
    // starts at rest in the step that frees it, so the blow goes in the step after.
    blow_ = collision.relativeVelocity;
    blowIn_ = 2;
}

void StruckProp::FixedUpdate() {
    if (blowIn_ == 0 || --blowIn_ > 0) return;
    if (auto* body = gameObject().GetComponent<Rigidbody>()) {
        body->velocity = blow_ * 0.7f;
        body->angularVelocity = Vec::Cross(Vec::kUp, blow_) * 0.4f;
    }
}

}  // namespace hc
