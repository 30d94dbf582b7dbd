#pragma once
// The parts every character of the city shares: a capsule collider and a dynamic rigid body that
// does not tip over, the animator with its controller, the third-person mover, an audio source,
// and the articulated body with its ragdoll and striking volumes.
#include <memory>
#include <string>

#include "content/characters/CharacterBody.h"
#include "content/characters/CharacterLook.h"
#include "platform/anim/AnimatorController.h"

namespace hc {

class Engine;
class GameObject;

struct CharacterRigOptions {
    std::string tag;       // "Player" or "Human"
    std::string organTag;  // on the fists and feet
    std::shared_ptr<const AnimatorController> controller;
    bool threeDSound = true;
};

struct CharacterRigResult {
    GameObject* root = nullptr;
    BodyParts body;
};

class CharacterRig {
  public:
    static CharacterRigResult Build(Engine& engine, const CharacterLook& look,
                                    const CharacterRigOptions& options);
};

}  // namespace hc
