#pragma once
// Builds a low-poly articulated body under a character's root object: joints named as
// HumanoidJoint (hips, spine, head, upper and lower arms and legs) carrying box, sphere and capsule
// meshes; a ragdoll on those joints (a rigid body, collider and joint per bone; kinematic with the
// colliders off until the ragdoll is switched on); trigger volumes on the fists and feet with the
// given tag; and an effect point as the root's first child.
#include <string>

#include "content/characters/CharacterLook.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace hc {

class Engine;
class GameObject;

struct BodyParts {
    Ref<Transform> hitPoint;  // the root's first child, at the chest
    Ref<Transform> hips;      // the ragdoll's root
    Ref<Transform> spine;
    Ref<Transform> head;
    Ref<Transform> handR;  // where a gun is held
    Ref<Transform> handL;
};

class CharacterBody {
  public:
    // Child names of the striking limbs' trigger volumes.
    static constexpr const char* kFistL = "Fist.L";
    static constexpr const char* kFistR = "Fist.R";
    static constexpr const char* kFootL = "Foot.L";
    static constexpr const char* kFootR = "Foot.R";

    // The body goes under `root`; the root should carry nothing yet (the effect point must be its
    // first child). An empty organ tag leaves the striking volumes out.
    static BodyParts Build(Engine& engine, GameObject& root, const CharacterLook& look,
                           const std::string& organTag);
};

}  // namespace hc
