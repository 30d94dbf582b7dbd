/*
 * Hangs gun models and a weapon launcher on the character's right hand and fills in one gun unit
 * per requested gun. Player and pedestrian share the same path through Arm; they differ in the
 * list of guns and in the AI flag, which slows, scatters and steadies the shooting.
 */
#include "content/characters/WeaponLoadout.h"

#include <string>

#include "content/characters/GunModels.h"
#include "content/effects/EffectTemplates.h"
#include "content/sounds/GameSounds.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/packages/GunUnit.h"

namespace hc {

Armament WeaponLoadout::ArmPlayer(Engine& engine, const BodyParts& body) {
    Armament a = Arm(engine, body, {0, 1, 2, 3, 4}, false);
    a.launcher->isPlayer = true;
    return a;
}

Armament WeaponLoadout::ArmPedestrian(Engine& engine, const BodyParts& body, int gunIndex) {
    return Arm(engine, body, {gunIndex}, true);
}

// Models are stored in the order of the list, so for the player's 0 to 4 the position equals the
// gun index, while a pedestrian's single model sits at position 0 whatever its index.
Armament WeaponLoadout::Arm(Engine& engine, const BodyParts& body, const std::vector<int>& guns, bool ai) {
    Armament a;
    // The hand's down axis runs along the forearm: turn the guns to point that way.
    GameObject& holder = engine.CreateGameObject("GunHolder", body.handR.Get());
    holder.transform().SetLocalRotation(Rot::Euler(90, 0, 0));
    holder.transform().SetLocalPosition({0, -0.02f, 0.02f});
    GameObject& launcherObject = engine.CreateGameObject("WeaponLauncher", &holder.transform());
    auto& launcher = launcherObject.AddComponent<WeaponLauncher>();
    launcher.hideUnheldGuns = false;  // the game shows the gun in hand itself
    a.launcher = launcher;
    const GameSounds& sounds = GameSounds::Get();
    for (int index : guns) {
        const GunSpec& spec = GunModels::Spec(index);
        GameObject& model = GunModels::Build(engine, index, &holder.transform());
        model.SetActive(false);
        a.models.emplace_back(model);
        GameObject& unitObject =
            engine.CreateGameObject("Gun" + std::to_string(index), &launcherObject.transform());
        auto& gun = unitObject.AddComponent<GunUnit>();
        gun.isPistol = spec.pistol;
        gun.isAIGun = ai;
        gun.ammo = gun.ammoMax = spec.magazine;
        // The value acts as a wait between shots, so tripling it slows the gun: 0.1 becomes 0.3.
        gun.fireRate = ai ? spec.fireRate * 3 : spec.fireRate;  // pedestrians shoot more slowly
        gun.reloadTime = spec.reloadTime;
        gun.bulletsPerShot = spec.bulletsPerShot;
        gun.spread = ai ? spec.spread + 0.03f : spec.spread;
        gun.shakeForce = ai ? 0 : spec.shake;
        gun.bullet = EffectTemplates::Bullet();
        gun.muzzleFlash = EffectTemplates::MuzzleFlash();
        gun.shell = EffectTemplates::Shell();
        gun.soundGun = GunModels::Sound(index);
        gun.soundReloading = sounds.reloading;
        gun.soundReloaded = sounds.reloaded;
        gun.model = model;
        // The muzzle belongs to the model, which hangs under the holder, so the firing point
        // follows the hand even though the unit itself sits under the launcher.
        gun.muzzlePoint = model.transform().Find("Muzzle");
    }
    return a;
}

}  // namespace hc
