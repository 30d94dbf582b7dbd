#pragma once
// The brain of every person in the city who is not the player: civilians who wander, fighters who
// hit back, runners who flee, armed civilians and police who hunt and shoot, police at a post.
//
// Movement: the navigation agent carries the character along its path; the third-person mover
// turns and animates it. Wandering walks from one random reachable point within 200 units to the
// next. Decisions are made by the timed sequence ChangePosition, once every 0.1 s of game time per
// character (characters are spread over the frames of that tenth so they do not all think at once);
// a person at the far level (PedestrianSimulationLevel) decides on one pass in five, its death still
// noticed on the next pass.
//
// Attack mode (`isAttack`) is entered only by the reactions to punches and alarms and left by
// MoveControlAfterAttack (fighters, 8 s after each punch) or at game over (shooters, police). A hunter
// runs to the player; on arrival it fights with its fists within `fightrangeDistance`, otherwise
// draws its gun and fires on every pass (the gun's own rate permitting); once the player is out of
// the stopping distance it holsters and runs again at speed 6.
//
// Damage: the player's fists ("fightingOrgan", only while the player attacks) take `hitPower`; the
// player camera's aim ray sets `hp` to 0 and the next pass runs Dead(); a vehicle faster than 4
// units/s kills at once and raises the police alarm. Dead() leaves a ragdoll that cries out, may drop
// the money bag, and is removed 10 s later.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/math/Types.h"

namespace hc {

class Animator;
class AudioClip;
class NavMeshAgent;
class PedestrianSimulationLevel;
class SoundManger;
class StatusInGame;
class ThirdPersonCharacter;
class WeaponLauncher;

// The role, stored as a 32-bit integer.
enum class CharacterAction : std::int32_t {
    Fighter = 0,
    Runner = 1,
    Shooter = 2,
    PoliceManStatic = 3,
    PoliceMan = 4,
    Other = 5,
};

class AICharacterControl : public Component {
  public:
    Ref<NavMeshAgent> agent;
    Ref<ThirdPersonCharacter> character;
    CharacterAction charaterAction = CharacterAction::Fighter;
    // Root of the ragdoll: every rigid body and collider on it and below it.
    Ref<Transform> playerRoot;
    // At least one.
    std::vector<std::shared_ptr<AudioClip>> deathSoundClips;
    Ref<Animator> h_animator;
    Ref<Transform> player;
    Ref<StatusInGame> status;
    Vector3 randomDirection{0, 0, 0};
    Ref<WeaponLauncher> weapon;
    Ref<GameObject> WeaponObj;
    TemplateRef moneyBag;
    std::vector<int> randomNumArray{1, 2, 3};
    Ref<SoundManger> soundManger;
    // Armed by the enemy activator.
    bool activeEnemy = false;
    int temp = 0;
    TemplateRef blood;
    bool isAttack = false;
    bool isActive = false;
    Quaternion targetlook{1, 0, 0, 0};
    Vector3 dir{0, 0, 0};
    bool isPlayerInRange = false;

    // Melee range in world units.
    float FightrangeDistance() const { return fightrangeDistance; }

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    // A random point of the mesh near the character, or (0, 0, 0) when none is within `radius`.
    Vector3 RandomNavmeshLocation(float radius);
    virtual void MuckAbout();
    Task ChangePosition();
    void playerFind();
    void AttackAnimControl(bool attack);
    void ResetStopingDistance();

    // Gunfire or a pedestrian run over nearby.
    void RunOnFire();
    // Ends a fighter's attack.
    void MoveControlAfterAttack();
    void Dead();
    // True turns the ragdoll's physics on.
    void DisableRagdoll(bool active);

  private:
    // One decision pass, by role.
    void DecideByRole();
    void StandingPolicePass();
    void WanderStep();
    void ChaseStep();
    void TurnTowardPlayer(float rate);
    void ArrivalCheck();
    void HolsterStep();
    void GameOverStep();
    // Remaining distance within the stopping distance.
    bool Arrived() const;
    // A path exists (a finite remaining distance).
    bool HasPathLength() const;
    void Fire();
    void AimAtPlayer();
    void ShowGun(bool shown);
    void SetBool(const char* parameter, bool value);
    // Reactions.
    void ReactToPunch();
    void Hunt();

    float fightrangeDistance = 2;
    Ref<PedestrianSimulationLevel> level_;
};

}  // namespace hc
