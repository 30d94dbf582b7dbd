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

void GameGunUnit::Aim() {
    if (isAIGun) return;
    Camera* main = Camera::main();
    if (!main) return;
    const Transform& eye = main->transform();
    Vector3 point = eye.Position() + eye.Forward() * kAimReach;
    const GameObject* shooter = owner.Get();
    for (const RaycastHit& hit : Physics::RaycastAll(eye.Position(), eye.Forward(), kAimReach)) {
        if (shooter && hit.transform && hit.transform->IsChildOf(shooter->transform())) continue;
        point = hit.point;
        break;
    }
    const Vector3 along = point - transform().Position();
    if (Vec::SqrMagnitude(along) > 1e-4f) transform().SetRotation(Rot::LookRotation(along));
}

void GameGunUnit::OnFired() {
    if (isAIGun) return;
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
