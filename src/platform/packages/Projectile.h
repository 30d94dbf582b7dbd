#pragma once
// A projectile of the weapon package: a rigid body flying from its gun. Every physics step it looks
// ahead along its velocity for what it will pass through in that step, so fast shots do not skip
// thin walls; contacts of its own collider count as well. The first hit (never its shooter, never a
// trigger volume) goes to the hit handler and ends the projectile; so does its lifetime.
//
// The game installs its own hit handler (damage rules); without one, the package shows the first hit
// effect at the hit point through the effect pool.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/packages/ProjectileHit.h"

namespace hc {

class Rigidbody;

class Projectile : public Component {
  public:
    using HitHandler = std::function<void(Projectile& projectile, const ProjectileHit& hit)>;
    // Class-wide; the game sets it once. Null: the package's own effect only.
    static inline HitHandler hitHandler;

    float lifeTime = 2;  // seconds of game time
    float damage = 10;   // for handlers that want a figure
    // The effects the game shows on a hit: [0] on characters, [1] on vehicles.
    std::vector<TemplateRef> hitEffects;
    // The shooter; its colliders are never hit.
    Ref<GameObject> owner;

    bool HasHit() const { return hit_; }

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    // Reports a hit (once) and removes the projectile.
    void Hit(const ProjectileHit& hit);

  private:
    bool Ignores(const Collider& collider) const;
    int LookAheadMask() const;

    Ref<Rigidbody> body_;
    bool hit_ = false;
};

}  // namespace hc
