/*
 * Pushes once, in Awake, so bodies that enter the sphere later are not moved; the object then
 * stays for kLifetime.
 */
#include "hud/ExplosionForce.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace hc {

void ExplosionForce::Awake() {
    const Vector3 centre = transform().Position();
    for (Collider* hit : Physics::OverlapSphere(centre, radius)) {
        // Colliders without a body, such as fixed scenery, are skipped.
        if (Rigidbody* body = hit ? hit->AttachedRigidbody() : nullptr) {
            body->AddExplosionForce(power, centre, radius, kUpwardsModifier);
        }
    }
    Engine::Current().Destroy(gameObject(), kLifetime);
}

}  // namespace hc
