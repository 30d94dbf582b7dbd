/*
 * Decides whether a gun may fire and turns a player's gun toward the crosshair. Shoot checks the
 * gun's own ammo, the shared ammoCount, the first-shot countdown and the interval, in that order,
 * before calling Fire. Aim and OnFired share CrosshairPoint and PointAt, so the model and the shot
 * follow the same line.
 */
#include "player/GameGunUnit.h"

#include "core/GlobalConstant.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace hc {

void GameGunUnit::Start() {
    GlobalConstant::isReloadingTime = false;
}

void GameGunUnit::Shoot() {
    GlobalConstant::firtFireTime -= Time::deltaTime();
    if (infinityAmmo) {
        // Topped up on each call, so firing cannot run the gun dry.
        ammo = 1;
    } else if (ammo < 1) {
        return;
    }
    if (GlobalConstant::ammoCount <= 0 && !isAIGun) {
        GlobalConstant::isAmmoOut = true;
        return;
    }
    if (GlobalConstant::firtFireTime < 0) {
        if (!isAIGun) GlobalConstant::runOnFire = true;
    } else if (!isAIGun) {
        return;
    }
    if (!IntervalPassed()) return;
    Fire();
}

bool GameGunUnit::CanOperate() const {
    return !GlobalConstant::isPause && !GlobalConstant::isguide && !GlobalConstant::isGameOver;
}

Transform& GameGunUnit::Barrel() {
    GameObject* shown = model.Get();
    return shown ? shown->transform() : transform();
}

bool GameGunUnit::CrosshairPoint(Vector3& point) const {
    Camera* main = Camera::main();
    if (!main) return false;
    const Transform& eye = main->transform();
    point = eye.Position() + eye.Forward() * kAimReach;
    const GameObject* shooter = owner.Get();
    for (const RaycastHit& hit : Physics::RaycastAll(eye.Position(), eye.Forward(), kAimReach)) {
        // The camera's line can pass through the player's own body. The loop ends at the first
        // other hit, so it counts on hits ordered by distance.
        if (shooter && hit.transform && hit.transform->IsChildOf(shooter->transform())) continue;
        point = hit.point;
        break;
    }
    return true;
}

void GameGunUnit::PointAt(const Vector3& point) {
    Transform& barrel = Barrel();
    const Transform& muzzle = muzzlePoint ? *muzzlePoint : barrel;
    const Vector3 along = point - muzzle.Position();
    // The length is squared, so points within 0.01 of the muzzle are skipped, where no usable
    // direction is left.
    if (Vec::SqrMagnitude(along) <= 1e-4f) return;
    // The muzzle may sit turned on the model: turn the model so the muzzle looks along `along`.
    const Quaternion muzzleOnBarrel = Rot::Inverse(barrel.Rotation()) * muzzle.Rotation();
    // The muzzle's rotation is the barrel's times muzzleOnBarrel, so multiplying the wanted
    // rotation by the inverse offset puts the muzzle, not the barrel, on the target line.
    barrel.SetRotation(Rot::LookRotation(along) * Rot::Inverse(muzzleOnBarrel));
}

void GameGunUnit::Aim() {
    if (isAIGun) return;
    Transform& barrel = Barrel();
    if (!restKnown_) {
        // Taken once, before the first turn made here; a later reading would store an aimed pose
        // as the rest pose.
        restRotation_ = barrel.LocalRotation();
        restKnown_ = true;
    }
    Vector3 point;
    if (GlobalConstant::shootPos && CrosshairPoint(point)) {
        PointAt(point);
    } else {
        barrel.SetLocalRotation(restRotation_);
    }
}

void GameGunUnit::OnFired() {
    if (isAIGun) return;
    // The shot leaves along the crosshair's line even when the hand moved since this frame's aim.
    if (Vector3 point; GlobalConstant::shootPos && CrosshairPoint(point)) PointAt(point);
    GlobalConstant::ammoCount -= 1;
    GlobalConstant::isFireing = true;
}

void GameGunUnit::OnReloadStarted() {
    if (!isAIGun) GlobalConstant::isReloadingTime = true;
}

void GameGunUnit::OnReloadFinished() {
    if (!isAIGun) GlobalConstant::isReloadingTime = false;
}

}  // namespace hc
