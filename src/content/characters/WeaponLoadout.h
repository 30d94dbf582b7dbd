#pragma once
// Puts guns in a character's right hand: the gun models (hidden until drawn) and a weapon launcher
// whose gun units fire from the models' muzzles.
#include <vector>

#include "content/characters/CharacterBody.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/packages/WeaponLauncher.h"

namespace hc {

class Engine;

struct Armament {
    Ref<WeaponLauncher> launcher;
    // The gun models by gun index (the player's "GunsObjects"; a pedestrian's one "WeaponObj").
    std::vector<Ref<GameObject>> models;
};

class WeaponLoadout {
  public:
    // All five guns, none drawn yet.
    static Armament ArmPlayer(Engine& engine, const BodyParts& body);
    // One gun, marked as an AI gun.
    static Armament ArmPedestrian(Engine& engine, const BodyParts& body, int gunIndex);

  private:
    static Armament Arm(Engine& engine, const BodyParts& body, const std::vector<int>& guns, bool ai);
};

}  // namespace hc
