/*
 * Install puts OnHit into the projectile class's static handler, and OnHit sorts each strike by
 * the tag of the struck object. A player loses global health, a bike costs the player a fixed
 * amount, and another vehicle loses its own hp. Effects come from the projectile's list, entry 0
 * for the player and entry 1 for vehicles, and are spawned through the shared pool.
 */
#include "player/ProjectileHitHandler.h"

#include "core/GlobalConstant.h"
#include "core/StatusInGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/packages/EffectPool.h"
#include "platform/packages/Projectile.h"
#include "platform/packages/ProjectileHit.h"

namespace hc {

namespace {
constexpr float kEffectLifetime = 1;

// Gives null for an index past the list or an unset entry, so the caller skips the effect while
// the damage still applies.
const TemplateRef* Effect(const Projectile& projectile, size_t index) {
    if (index >= projectile.hitEffects.size() || !projectile.hitEffects[index]) return nullptr;
    return &projectile.hitEffects[index];
}
}  // namespace

void ProjectileHitHandler::Install() {
    Projectile::hitHandler = &ProjectileHitHandler::OnHit;
}

void ProjectileHitHandler::OnHit(Projectile& projectile, const ProjectileHit& hit) {
    if (!hit.gameObject) return;
    GameObject& struck = *hit.gameObject;
    Log::Info(struck.name);
    EffectPool* pool = EffectPool::Instance.Get();
    if (struck.CompareTag("Player")) {
        GlobalConstant::playerHealth -= GlobalConstant::HpDecRatioPlayer;
        Transform* child = struck.transform().GetChild(0);
        const TemplateRef* effect = Effect(projectile, 0);
        // Health has already been reduced, so the hit that brings it to zero or below shows no
        // effect.
        if (GlobalConstant::playerHealth > 0 && child && pool && effect) {
            pool->Spawn(*effect, child->Position(), child->Rotation(), kEffectLifetime);
        }
    } else if (struck.CompareTag("Vehicle")) {
        // The function is tested before the call because calling an empty std::function throws. A
        // bike returns early, with no hp change and no effect.
        if (isBike && isBike(struck)) {
            GlobalConstant::playerHealth -= 5;
            return;
        }
        if (auto* status = struck.GetComponentInParent<StatusInGame>())
            status->hp -= GlobalConstant::HpDecRatioEnemy;
        if (const TemplateRef* effect = Effect(projectile, 1); pool && effect) {
            pool->Spawn(*effect, projectile.transform().Position(), projectile.transform().Rotation(),
                        kEffectLifetime);
        }
    }
}

}  // namespace hc
