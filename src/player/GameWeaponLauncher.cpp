#include "player/GameWeaponLauncher.h"

#include "core/Data.h"
#include "core/GameControl.h"
#include "core/GlobalConstant.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/packages/GunUnit.h"

namespace hc {

void GameWeaponLauncher::Start() {
    // Guns added after the launcher was created are found here.
    if (gunUnits.empty()) GatherGunUnits();
    ownedGuns = Data::Instance().GetPurchaseItemList();
    if (isPlayer && !ownedGuns.empty()) {
        // The shoot-mode button of the fight layout exists only for a player who owns a gun.
        if (auto* touch = Engine::Current().FindObjectOfType<TouchControls>()) {
            touch->SetZoneHidden(2, false);
            touch->SetZoneEnabled(2, true);
        }
    }
}

void GameWeaponLauncher::OnEnable() {
    // Sequences end when the object is switched off; start the pass again when it comes back.
    StopAllCoroutines();
    StartCoroutine(EveryFrame());
}

void GameWeaponLauncher::CopyPistolFlag() {
    if (GunUnit* gun = CurrentGun(); gun && !gun->isAIGun) GlobalConstant::isPistol = gun->isPistol;
}

void GameWeaponLauncher::Update() {
    CopyPistolFlag();
}

Task GameWeaponLauncher::EveryFrame() {
    for (;;) {
        CopyPistolFlag();
        for (int i = 0; i < GunCount(); ++i) {
            if (GunUnit* gun = Gun(i)) gun->active = false;
        }
        if (isPlayer && GlobalConstant::isChangeControllToFire) {
            ownedGuns = Data::Instance().GetPurchaseItemList();
            GlobalConstant::isChangeControllToFire = false;
            if (!ownedGuns.empty()) currentWeapon = ownedGuns.front();
        }
        if (GunUnit* gun = CurrentGun()) {
            gun->active = true;
            if (GameControl::isShooting && !ownedGuns.empty()) gun->Shoot();
        }
        co_await WaitForNextFrame();
    }
}

void GameWeaponLauncher::LaunchWeapon(int index) {
    if (GlobalConstant::isguide) return;
    WeaponLauncher::LaunchWeapon(index);
}

void GameWeaponLauncher::SwitchWeapon() {
    if (!isPlayer) {
        WeaponLauncher::SwitchWeapon();
        return;
    }
    ownedGuns = Data::Instance().GetPurchaseItemList();
    // Nothing to switch to before the first gun is bought.
    if (ownedGuns.empty()) return;
    const int last = static_cast<int>(ownedGuns.size()) - 1;
    ownedPosition = ownedPosition < last ? ownedPosition + 1 : 0;
    SetCurrentWeapon(ownedGuns[static_cast<size_t>(ownedPosition)]);
    GlobalConstant::CurrrentGun = currentWeapon;
}

}  // namespace hc
