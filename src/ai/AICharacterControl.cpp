/*
 * Drives one non-player character through a coroutine that wakes every tenth of a second, checks
 * for death and then acts by role. Wandering picks random points on the navigation mesh, while
 * attacking roles chase the player and, once within stopping distance, either fight hand to hand
 * or fire. The steps share the agent, the mover and the animator flags, so what one step switches
 * off, such as the mover on arrival, another has to switch back on. Start must run first, as it
 * looks up the components; most steps tolerate a missing one.
 */
#include "ai/AICharacterControl.h"

#include <cmath>

#include "ai/PedestrianSimulationLevel.h"
#include "core/GlobalConstant.h"
#include "core/StatusInGame.h"
#include "hud/SoundManger.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/packages/GunUnit.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/packages/WeaponLauncher.h"

namespace hc {

namespace {
constexpr float kPassInterval = 0.1f;
// Characters created together think in different frames of the tenth: at 60 frames a second,
// six groups of one frame each.
constexpr int kPassSlots = 6;
// Shared by all characters and handed out in turn: the first six get slots 0 to 5 and the seventh
// gets 0 again.
int nextPassSlot = 0;
// A person at the far level decides on one pass in this many; its death is still seen on every pass.
constexpr int kFarPassEvery = 5;
// Height added to the player's position, so that shots are not aimed at its origin.
constexpr float kChestHeight = 1.2f;
}  // namespace

void AICharacterControl::Start() {
    soundManger = Engine::Current().FindObjectOfType<SoundManger>();
    if (!randomNumArray.empty()) {
        temp = randomNumArray[static_cast<size_t>(Random::Range(0, static_cast<int>(randomNumArray.size())))];
    }
    GameObject& self = gameObject();
    h_animator = self.GetComponent<Animator>();
    playerFind();
    agent = self.GetComponent<NavMeshAgent>();
    character = self.GetComponent<ThirdPersonCharacter>();
    status = self.GetComponent<StatusInGame>();
    level_ = self.GetComponent<PedestrianSimulationLevel>();
    // Set before ChangePosition is started, because its loop runs only while this holds.
    isActive = true;
    // A standing policeman gets no first destination and so keeps its post until
    // StandingPolicePass sends it after the player.
    if (charaterAction != CharacterAction::PoliceManStatic && agent) {
        agent->SetDestination(RandomNavmeshLocation(200));
    }
    StartCoroutine(ChangePosition());
}

void AICharacterControl::OnDestroy() {
    isActive = false;
}

// Looked up by tag once, from Start; with no tagged object player stays null and the chase and
// turn steps do nothing.
void AICharacterControl::playerFind() {
    GameObject* found = Engine::Current().FindWithTag("Player");
    player = found ? &found->transform() : nullptr;
}

// Picks a random point in a sphere around the character and moves it to the nearest mesh position
// within the same radius. If none is found it returns the world origin, which callers then use as
// the destination.
Vector3 AICharacterControl::RandomNavmeshLocation(float radius) {
    randomDirection = Random::InsideUnitSphere() * radius + transform().Position();
    NavMeshHit hit;
    if (NavMesh::SamplePosition(randomDirection, hit, radius, 1)) return hit.position;
    return {0, 0, 0};
}

void AICharacterControl::MuckAbout() {
    if (agent) agent->SetDestination(RandomNavmeshLocation(200));
}

// The attack flag and the two running flags are always opposite, so the animator never gets attack
// and run together from here.
void AICharacterControl::AttackAnimControl(bool attack) {
    SetBool("isAttack", attack);
    SetBool("isRun", !attack);
    SetBool("RunOnfire", !attack);
}

void AICharacterControl::ResetStopingDistance() {
    if (agent) agent->stoppingDistance = 14;
}

Task AICharacterControl::ChangePosition() {
    const int slot = nextPassSlot;
    nextPassSlot = (nextPassSlot + 1) % kPassSlots;
    // Slot 3, for example, waits 0.1 * 3 / 6 = 0.05 seconds once, and from then on stays half a
    // pass behind slot 0.
    if (slot > 0) co_await WaitForSeconds(kPassInterval * static_cast<float>(slot) / kPassSlots);
    int farPasses = slot;  // spreads the far people's decisions over the passes too
    while (isActive) {
        if (status && status->hp <= 0) {
            Dead();
            isActive = false;
            // The agent is on its way out and the body is a ragdoll: steering or re-enabling the mover
            // now would only tug at the corpse until the end of the frame.
            co_return;
        }
        const bool far = level_ && level_->IsFar();
        // The counter advances only on far passes. Starting from slot 4, the first far pass makes
        // it 5 and decides at once; starting from slot 0, the fifth does. After that a far
        // character decides about every half second.
        if (!far || ++farPasses % kFarPassEvery == 0) DecideByRole();
        co_await WaitForSeconds(kPassInterval);
    }
}

void AICharacterControl::DecideByRole() {
    switch (charaterAction) {
        case CharacterAction::Fighter:
            if (isAttack) {
                ChaseStep();
                const bool arrived = Arrived();
                // The mover is off while the fighter stands at the player and comes back on as
                // soon as the player moves out of stopping distance.
                if (character) character->SetEnabled(!arrived);
                SetBool("walkInAttack", !arrived);
            } else {
                WanderStep();
            }
            break;
        case CharacterAction::Runner:
            WanderStep();
            break;
        case CharacterAction::Shooter:
            if (isAttack) {
                ChaseStep();
                if (Arrived()) {
                    // Between these two branches lies a third case: while the path length is
                    // unknown, neither runs and the gun and animation stay as they were.
                    ArrivalCheck();
                } else if (HasPathLength()) {
                    HolsterStep();
                }
            } else {
                WanderStep();
            }
            // Runs after the attack step, so the pass that notices the end of the game still
            // completes its attack; the next one wanders.
            GameOverStep();
            break;
        case CharacterAction::PoliceManStatic:
            StandingPolicePass();
            break;
        case CharacterAction::PoliceMan:
            if (isAttack) {
                ChaseStep();
                if (Arrived()) {
                    if (soundManger) soundManger->HandsUpSoundPlay();
                    if (character) character->SetEnabled(false);
                    ArrivalCheck();
                } else if (HasPathLength()) {
                    if (soundManger) soundManger->HandsUpSoundStop();
                    HolsterStep();
                }
            } else {
                WanderStep();
            }
            GameOverStep();
            break;
        case CharacterAction::Other:
            break;
    }
}

void AICharacterControl::StandingPolicePass() {
    // isPlayerInRange works as a latch: this block runs once when the officer is activated, and
    // later passes go straight to the chase below.
    if (activeEnemy && !isPlayerInRange && !GlobalConstant::isGameOver) {
        isPlayerInRange = true;
        if (agent) {
            if (!agent->IsEnabled()) agent->SetEnabled(true);
            agent->speed = 6;
            // Puts the agent where the object stands before it gets a destination, so the path
            // starts from there.
            agent->Warp(transform().Position());
            if (player) agent->SetDestination(player->Position());
        }
        TurnTowardPlayer(100);
        SetBool("isShooter", true);
        ShowGun(true);
        GlobalConstant::isEnemyFight = false;
        SetBool("StartFight", false);
        SetBool("weaponOn", true);
        Fire();
        if (!Arrived() && HasPathLength()) HolsterStep();
    }
    if (!isPlayerInRange) return;
    ChaseStep();
    if (Arrived()) {
        if (character) character->SetEnabled(false);
        ArrivalCheck();
    } else if (HasPathLength()) {
        HolsterStep();
    }
    if (GlobalConstant::isGameOver) {
        WanderStep();
        SetBool("onGameOver", true);
        // Releases the latch. The block at the top cannot set it again while isGameOver holds, so
        // the officer stops chasing.
        isPlayerInRange = false;
    }
}

// Does one of three things per pass: picks a new point on arrival, picks another when there is no
// path, or otherwise moves along the current path.
void AICharacterControl::WanderStep() {
    if (!agent) return;
    if (agent->RemainingDistance() <= agent->stoppingDistance) {
        MuckAbout();
    } else if (!agent->PathPending() && !agent->HasPath() && agent->IsEnabled()) {
        // The last destination gave no path at all: choose another rather than stand for good.
        MuckAbout();
    } else if (character) {
        // Half the agent's desired velocity makes a walk of it: a desired 6 is passed on as 3.
        character->Move(agent->DesiredVelocity() / 2.0f, false, false);
    }
}

void AICharacterControl::ChaseStep() {
    if (!player) return;
    const Vector3 target = player->Position();
    if (agent) {
        // Planning the same point again changes nothing; a moved player or a dropped path plans anew.
        const bool sameTarget = Vec::Distance(agent->Destination(), target) < 0.05f;
        if (!sameTarget || (!agent->HasPath() && !agent->PathPending())) agent->SetDestination(target);
    }
    // Turns even when the destination was left unchanged, so a character already at its stopping
    // distance keeps facing the player.
    TurnTowardPlayer(10);
    dir = Vec::Normalize(target - transform().Position());
}

// The rate is scaled by the time of one frame. At 60 frames a second, rate 10 covers about a sixth
// of the remaining turn per call, while rate 100 gives 1.67, is clamped to 1 and faces the player
// at once.
void AICharacterControl::TurnTowardPlayer(float rate) {
    if (!player) return;
    Vector3 toPlayer = player->Position() - transform().Position();
    // Upright: a player on a step above must not tip the character over.
    toPlayer.y = 0;
    targetlook = Rot::LookRotation(toPlayer);
    transform().SetRotation(
        Rot::Lerp(transform().Rotation(), targetlook, Mathf::Clamp01(Time::deltaTime() * rate)));
}

void AICharacterControl::ArrivalCheck() {
    // Without a player the distance is infinite, which selects the gun branch rather than the fist
    // fight.
    const float d = player ? Vec::Distance(player->Position(), transform().Position()) : INFINITY;
    if (d <= fightrangeDistance) {
        // This flag is global, not per character: both branches write it, so it reflects the
        // character that made the latest check.
        GlobalConstant::isEnemyFight = true;
        SetBool("StartFight", true);
        ShowGun(false);
    } else {
        ShowGun(true);
        GlobalConstant::isEnemyFight = false;
        SetBool("StartFight", false);
        SetBool("weaponOn", true);
        Fire();
    }
}

// Undoes what arrival set up: the gun goes away and the mover, which the police roles switch off
// on arrival, is enabled again so the chase can go on.
void AICharacterControl::HolsterStep() {
    ShowGun(false);
    SetBool("weaponOn", false);
    if (agent) agent->speed = 6;
    if (character) character->SetEnabled(true);
}

void AICharacterControl::GameOverStep() {
    if (!GlobalConstant::isGameOver) return;
    // Sends the next pass into the wander branch of DecideByRole.
    isAttack = false;
    SetBool("onGameOver", true);
}

// An infinite remaining distance compares as not arrived, and so does a missing agent.
bool AICharacterControl::Arrived() const {
    return agent && agent->RemainingDistance() <= agent->stoppingDistance;
}

// Tells a known distance from an infinite one, so the gun is not put away merely because no length
// is available yet.
bool AICharacterControl::HasPathLength() const {
    return agent && std::isfinite(agent->RemainingDistance());
}

void AICharacterControl::Fire() {
    if (!weapon) return;
    // Aiming comes first because the launch follows at once and the round should leave along the
    // corrected barrel.
    AimAtPlayer();
    weapon->LaunchWeapon(0);
}

// Expects weapon to be set; Fire checks that before calling.
void AICharacterControl::AimAtPlayer() {
    GunUnit* gun = weapon->Gun(0);
    if (!gun || !player) return;
    // The pose holds the gun roughly forward; the barrel itself points at the player's chest, so the
    // round flies where the character looks rather than where its hand happens to be.
    Transform& barrel = gun->model ? gun->model->transform() : gun->transform();
    // Without a separate muzzle point the barrel serves as its own muzzle, and the offset computed
    // below becomes the identity.
    const Transform& muzzle = gun->muzzlePoint ? *gun->muzzlePoint : barrel;
    const Vector3 aim = player->Position() + Vector3{0, kChestHeight, 0} - muzzle.Position();
    // A target practically at the muzzle gives no usable direction, so the barrel keeps its pose.
    if (Vec::Magnitude(aim) < 1e-3f) return;
    // The muzzle may be rotated relative to the barrel. Muzzle rotation equals barrel rotation
    // times this offset, so multiplying the wanted look rotation by the inverse offset gives the
    // barrel rotation that points the muzzle, not the barrel, along aim.
    const Quaternion muzzleInBarrel = glm::inverse(barrel.Rotation()) * muzzle.Rotation();
    barrel.SetRotation(Rot::LookRotation(aim) * glm::inverse(muzzleInBarrel));
}

void AICharacterControl::ShowGun(bool shown) {
    if (WeaponObj) WeaponObj->SetActive(shown);
}

void AICharacterControl::SetBool(const char* parameter, bool value) {
    if (h_animator) h_animator->SetBool(parameter, value);
}

}  // namespace hc
