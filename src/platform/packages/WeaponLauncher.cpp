/*
 * Keeps the list of guns under a character and routes fire and switch requests to one of them by
 * index. Lookups go through Gun, which answers null for a bad index or a vanished unit, so callers
 * test the pointer and skip.
 */
#include "platform/packages/WeaponLauncher.h"

#include "platform/core/GameObject.h"
#include "platform/packages/GunUnit.h"

namespace hc {

void WeaponLauncher::Awake() {
    if (gunUnits.empty()) GatherGunUnits();
}

void WeaponLauncher::Start() {
    if (gunUnits.empty()) GatherGunUnits();
}

void WeaponLauncher::GatherGunUnits() {
    gunUnits.clear();
    for (GunUnit* gun : gameObject().GetComponentsInChildren<GunUnit>(true)) gunUnits.emplace_back(gun);
}

GunUnit* WeaponLauncher::Gun(int index) const {
    if (index < 0 || index >= GunCount()) return nullptr;
    return gunUnits[static_cast<size_t>(index)].Get();
}

void WeaponLauncher::FireCurrent() {
    if (GunUnit* gun = CurrentGun()) gun->Shoot();
}

void WeaponLauncher::LaunchWeapon(int index) {
    // Sets only the index; active flags and visibility change through SetCurrentWeapon.
    currentWeapon = index;
    if (GunUnit* gun = Gun(index)) gun->Shoot();
}

void WeaponLauncher::SwitchWeapon() {
    if (!ownedGuns.empty()) {
        // With three owned guns the position runs 0, 1, 2, 0. A position past the end of a
        // shortened list also returns to 0.
        ownedPosition = ownedPosition < static_cast<int>(ownedGuns.size()) - 1 ? ownedPosition + 1 : 0;
        SetCurrentWeapon(ownedGuns[static_cast<size_t>(ownedPosition)]);
    } else if (GunCount() > 0) {
        SetCurrentWeapon((currentWeapon + 1) % GunCount());
    }
}

void WeaponLauncher::SetCurrentWeapon(int index) {
    currentWeapon = index;
    ActivateOnly(index);
}

void WeaponLauncher::ActivateOnly(int index) {
    // An index outside the list leaves every gun inactive.
    for (int i = 0; i < GunCount(); ++i) {
        GunUnit* gun = Gun(i);
        if (!gun) continue;
        gun->active = i == index;
        if (hideUnheldGuns) gun->SetVisible(i == index);
    }
}

}  // namespace hc
