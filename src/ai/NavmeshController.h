#pragma once
// A background walker that needs none of the full pedestrian brain: it walks to a random point of
// the navigation mesh near where it stands and, once there, picks the next one within
// `wanderRadius`. Kicked or punched by the player, it runs at the player's position with its attack
// animation (once per hit: it does not follow the player) and stays in that mood. It has no hit
// points and never dies.
//
// The agent carries the walker; a third-person mover on the same object, when there is one, turns
// and animates it toward the agent's desired velocity.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Types.h"

namespace hc {

class Animator;
class NavMeshAgent;
class ThirdPersonCharacter;

class NavmeshController : public Component {
  public:
    // How far the next walk may go once the first destination is reached.
    float wanderRadius = 20;

    // A random point of the mesh within `radius`, or (0, 0, 0) when there is none.
    Vector3 RandomNavmeshLocation(float radius) const;
    // "isAttack" = attack, "isRun" = not attack.
    void AttackAnimControl(bool attack);
    bool IsAttacking() const { return isAttack; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    Ref<NavMeshAgent> agent;
    Ref<Animator> h_animator;
    Ref<Transform> player;
    Ref<ThirdPersonCharacter> mover;
    bool isAttack = false;
};

}  // namespace hc
