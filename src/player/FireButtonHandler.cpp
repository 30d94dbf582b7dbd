/*
 * Passes fire and switch input to the launcher frame by frame, from PlayerControls in mode 1 and
 * from TouchControls in mode 2 while isShootControlOn is set; other modes do nothing. Frames with
 * fire up put firtFireTime back to its start value, which GameGunUnit::Shoot counts down.
 */
#include "player/FireButtonHandler.h"

#include "core/GlobalConstant.h"
#include "platform/core/GameObject.h"
#include "platform/input/TouchControls.h"
#include "platform/packages/WeaponLauncher.h"
#include "player/PlayerControls.h"

namespace hc {

void FireButtonHandler::Start() {
    if (!launcher) launcher = gameObject().GetComponentInChildren<WeaponLauncher>(true);
}

void FireButtonHandler::Update() {
    using Action = PlayerControls::Action;
    WeaponLauncher* weapon = launcher.Get();
    const int mode = PlayerControls::Mode();
    if (mode == 1) {
        if (PlayerControls::Held(Action::AimFire)) {
            if (weapon) weapon->FireCurrent();
        } else {
            // Restored on each frame without fire, so a burst broken off after 0.5 s waits the
            // full 0.8 s again.
            GlobalConstant::firtFireTime = kFirstShotDelay;
        }
        if (PlayerControls::Held(Action::SwitchGun)) {
            GlobalConstant::isSwitchButtonPress = true;
            if (weapon) weapon->SwitchWeapon();
        }
    } else if (mode == 2 && GlobalConstant::isShootControlOn) {
        if (TouchControls::GetButton("Fire1")) {
            if (weapon) weapon->FireCurrent();
        } else {
            GlobalConstant::firtFireTime = kFirstShotDelay;
        }
        if (TouchControls::GetButtonDown("switchGun")) {
            GlobalConstant::isSwitchButtonPress = true;
            if (weapon) weapon->SwitchWeapon();
        }
    }
}

}  // namespace hc
