/*
 * Detects the first valid hit of a flying round and ends it there. The look-ahead ray, the
 * collision callback and the trigger callback each filter through Ignores and build a
 * ProjectileHit, then meet in Hit. The hit_ flag lets one report through, whichever source comes
 * first.
 */
#include "platform/packages/Projectile.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/packages/EffectPool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace hc {

namespace {
constexpr float kHitEffectLifetime = 1;
}

void Projectile::Start() {
    body_ = gameObject().GetComponent<Rigidbody>();
    Engine::Current().Destroy(gameObject(), lifeTime);
}

bool Projectile::Ignores(const Collider& collider) const {
    if (collider.isTrigger) return true;
    if (collider.transform().IsChildOf(transform())) return true;
    if (GameObject* shooter = owner.Get()) {
        if (collider.transform().IsChildOf(shooter->transform())) return true;
        // Also goes by the body the collider belongs to, not just by the collider's own place in
        // the hierarchy.
        if (Rigidbody* body = collider.AttachedRigidbody();
            body && body->transform().IsChildOf(shooter->transform())) {
            return true;
        }
    }
    return false;
}

int Projectile::LookAheadMask() const {
    // The layer matrix decides what a round may strike, for the look-ahead as for contacts.
    return Physics::GetLayerCollisionMask(gameObject().layer) & Physics::kDefaultRaycastLayers;
}

void Projectile::FixedUpdate() {
    if (hit_ || !body_) return;
    const Vector3 v = body_->velocity;
    // At 90 units per second and a 0.02 s step the ray covers 1.8 units, the distance about to be
    // flown.
    const float reach = Vec::Magnitude(v) * Time::deltaTime();
    if (reach <= 1e-5f) return;
    // All hits are fetched because an ignored collider, such as the shooter's own, may lie in
    // front of the one that counts.
    for (const RaycastHit& h :
         Physics::RaycastAll(transform().Position(), v, reach, LookAheadMask(),
                             QueryTriggerInteraction::Ignore)) {
        if (!h.collider || Ignores(*h.collider)) continue;
        Hit({&h.collider->gameObject(), h.collider, h.point, h.normal});
        return;
    }
}

void Projectile::OnCollisionEnter(const Collision& collision) {
    if (hit_ || !collision.collider || Ignores(*collision.collider)) return;
    // Position and reversed flight direction are fallbacks for a collision that lists no contacts.
    ProjectileHit hit{collision.gameObject, collision.collider, transform().Position(),
                      -Vec::Normalize(body_ ? body_->velocity : Vec::kForward)};
    if (!collision.contacts.empty()) {
        hit.point = collision.contacts.front().point;
        hit.normal = collision.contacts.front().normal;  // points out of the surface hit
    }
    Hit(hit);
}

void Projectile::OnTriggerEnter(Collider& other) {
    if (hit_ || Ignores(other)) return;
    // A trigger callback brings no contact point, so the round's own position and reversed forward
    // axis stand in.
    Hit({&other.gameObject(), &other, transform().Position(), -transform().Forward()});
}

void Projectile::Hit(const ProjectileHit& hit) {
    if (hit_) return;
    // Set before the handler runs, so a handler that leads back into Hit does not report twice.
    hit_ = true;
    // Park it where it struck, so the rest of this frame's steps do not carry it further.
    transform().SetPosition(hit.point);
    if (body_) {
        body_->velocity = Vec::kZero;
        body_->isKinematic = true;
    }
    // An installed handler replaces the default effect altogether, so it must show its own.
    if (hitHandler) {
        hitHandler(*this, hit);
    } else if (EffectPool* pool = EffectPool::Instance.Get(); pool && !hitEffects.empty() && hitEffects[0]) {
        pool->Spawn(hitEffects[0], hit.point, Rot::LookRotation(hit.normal), kHitEffectLifetime);
    }
    // Destruction comes last because the handler receives a reference to this projectile.
    Engine::Current().Destroy(gameObject());
}

}  // namespace hc
