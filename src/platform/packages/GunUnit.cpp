/*
 * Carries a gun from fire request to visible shot and back to a full magazine. Shoot filters
 * requests, Fire books the round and Launch spawns projectiles, effects and sound. Update runs
 * beside that path, starting a reload once the magazine is below one round and ending it on game
 * time. The two paths meet in ammo and reloading, so a shot that empties the magazine is what sets
 * off the next reload.
 */
#include "platform/packages/GunUnit.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/packages/CameraShake.h"
#include "platform/packages/EffectPool.h"
#include "platform/packages/Projectile.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace hc {

void GunUnit::Awake() {
    if (!audioSource) audioSource = gameObject().GetComponentInParent<AudioSource>();
    if (!owner) owner = &transform().Root().gameObject();
}

bool GunUnit::IntervalPassed() const {
    // The starting lastShotTime of -1e6 lets the first shot through at once.
    return Time::time() > lastShotTime + fireRate;
}

void GunUnit::Shoot() {
    // Topping up comes before the magazine test so that test passes. A running reload still
    // refuses the shot.
    if (infinityAmmo) ammo = std::max(ammo, ammoMax);
    if (reloading || ammo < 1) return;
    if (!IntervalPassed()) return;
    Fire();
}

void GunUnit::Fire() {
    CameraShake::Shake(shakeForce);
    lastShotTime = Time::time();
    ammo -= 1;
    // The round is already gone but no projectile exists yet, so an override sees the new count
    // and can still adjust this shot.
    OnFired();
    Launch();
}

void GunUnit::Launch() {
    Engine& engine = Engine::Current();
    Transform& muzzle = muzzlePoint ? *muzzlePoint : transform();
    const Vector3 from = muzzle.Position();
    if (bullet) {
        for (int i = 0; i < std::max(bulletsPerShot, 1); ++i) {
            Vector3 dir = muzzle.Forward();
            if (spread > 0) {
                // With spread 0.01 each axis shifts by at most 0.01 per unit of flight, about 0.57
                // degrees. Normalizing keeps the speed at exactly bulletSpeed.
                dir += muzzle.Right() * Random::Range(-spread, spread) +
                       muzzle.Up() * Random::Range(-spread, spread);
                dir = Vec::Normalize(dir);
            }
            GameObject& shot = engine.Instantiate(*bullet, from, Rot::LookRotation(dir));
            if (auto* projectile = shot.GetComponent<Projectile>()) {
                projectile->owner = owner;
                // Projectile::Start schedules the removal from lifeTime, so this must be set
                // before Start runs.
                projectile->lifeTime = bulletLifetime;
            }
            if (auto* body = shot.GetComponent<Rigidbody>()) body->velocity = dir * bulletSpeed;
        }
    }
    if (EffectPool* pool = EffectPool::Instance.Get()) {
        if (muzzleFlash) pool->Spawn(muzzleFlash, from, muzzle.Rotation(), muzzleLifetime);
        if (shell) {
            Transform& port = shellPoint ? *shellPoint : muzzle;
            if (GameObject* ejected = pool->Spawn(shell, port.Position(), port.Rotation(), shellLifetime)) {
                if (auto* body = ejected->GetComponent<Rigidbody>()) {
                    // The direction is about 1.12 long, so a shellSpeed of 2 ejects at roughly
                    // 2.24.
                    body->velocity = (port.Right() + port.Up() * 0.5f) * shellSpeed;
                }
            }
        }
    }
    Play(soundGun);
    ++launched_;
}

void GunUnit::StartReload() {
    reloading = true;
    reloadStartTime = Time::time();
    Play(soundReloading);
    OnReloadStarted();
}

void GunUnit::FinishReload() {
    ammo = ammoMax;
    reloading = false;
    Play(soundReloaded);
    OnReloadFinished();
}

void GunUnit::Update() {
    // Reload time is measured from a time stamp, so game time that passes while this gate is
    // closed still counts toward it.
    if (!CanOperate()) return;
    Aim();
    if (!reloading && ammo < 1) {
        StartReload();
    } else if (reloading && Time::time() > reloadStartTime + reloadTime) {
        FinishReload();
    }
}

void GunUnit::SetVisible(bool visible) {
    if (GameObject* shown = model.Get(); shown && shown != &gameObject()) {
        shown->SetActive(visible);
        return;
    }
    // The unit itself must keep running (its reload cycle), so only its pictures go.
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(visible);
}

void GunUnit::Play(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    if (AudioSource* source = audioSource.Get(); source && source->IsActiveAndEnabled())
        source->PlayOneShot(clip);
}

}  // namespace hc
