#pragma once
// The cheap level of a pedestrian that matters to nobody: one farther than `farDistance` from the
// player and not in the main camera's view within `seenDistance`. Such a person keeps walking with
// its navigation agent, which alone places it (so its position is where the agent is, frame by
// frame), but
//  - its animator is off: no pose is evaluated or written to its joints (the pose stands still);
//  - its limb triggers (fists, feet) are off;
//  - its capsule is off and its body kinematic, so it leaves the physics world: the mover does no
//    ground check, nothing collides with it (a car or a stray round out of sight passes through), and
//    only the crowd keeps it apart from other people;
//  - it is turned to face where its agent walks (the mover, which turns it near, is idle);
//  - its brain thinks on one pass in five (AICharacterControl).
// The level is checked every frame, with a margin around the person for the camera's turn within a
// frame, so everything is back to full detail before the person can be seen or reach the player.
// A person whose brain is busy with the player (attacking, hunting, a post's police on duty), one
// dying or dead, or one whose body is kinematic already (seated, frozen) stays at full detail. So
// does everyone while there is no player or no main camera to measure from.
//
// Host: a pedestrian built by the templates (brain, agent, animator, capsule, dynamic body).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {

class AICharacterControl;
class Animator;
class CapsuleCollider;
class Collider;
class NavMeshAgent;
class Rigidbody;

class PedestrianSimulationLevel : public Component {
  public:
    // Beyond the player's alarm scan, so everyone it should find is at full detail.
    float farDistance = 45;
    float seenDistance = 120;

    bool IsFar() const { return far_; }
    // Switches the level now (going far only where the host allows it).
    void SetFar(bool far);

    void Start() override;
    void Update() override;

  private:
    bool MayGoFar() const;
    bool WantsFar() const;
    void FaceWalk();

    Ref<AICharacterControl> brain_;
    Ref<Animator> animator_;
    Ref<CapsuleCollider> capsule_;
    Ref<Rigidbody> body_;
    Ref<NavMeshAgent> agent_;
    // What going far switched off, to be switched on again.
    std::vector<Ref<Collider>> triggersOff_;
    bool animatorOff_ = false;
    bool capsuleOff_ = false;
    bool far_ = false;
};

}  // namespace hc
