/*
 * Turns a look into a walking character: one root object with the articulated body below it and
 * the collider, rigid body, animator, mover and voice on it. Size, weight and speed follow the
 * look.
 */
#include "content/characters/CharacterRig.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace hc {

CharacterRigResult CharacterRig::Build(Engine& engine, const CharacterLook& look,
                                       const CharacterRigOptions& options) {
    GameObject& root = engine.CreateGameObject(look.name);
    root.tag = options.tag;
    CharacterRigResult result;
    result.root = &root;
    // The body first: its effect point must be the root's first child.
    result.body = CharacterBody::Build(engine, root, look, options.organTag);

    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.height = look.height;
    // A build of 1.2 gives a radius of 0.332 and, below, a mass of 84.
    capsule.radius = 0.26f * look.build + 0.02f;
    // Centred at half the height, so the root's origin lies at the feet.
    capsule.center = {0, look.height / 2, 0};
    capsule.friction = 0;  // the mover sets the walking speed; friction would only drag
    auto& body = root.AddComponent<Rigidbody>();
    body.mass = 70 * look.build;
    body.constraints = RigidbodyConstraints::FreezeRotation;
    body.interpolation = RigidbodyInterpolation::Interpolate;
    root.AddComponent<Animator>().controller = options.controller;
    auto& mover = root.AddComponent<ThirdPersonCharacter>();
    // Speed grows with height: 1.65 gives 4.2 * 0.917, about 3.85.
    mover.moveSpeed = 4.2f * (look.height / 1.8f);
    auto& voice = root.AddComponent<AudioSource>();
    voice.playOnAwake = false;
    voice.spatialBlend = options.threeDSound ? 1.0f : 0.0f;
    voice.minDistance = 2;
    voice.maxDistance = 60;
    return result;
}

}  // namespace hc
