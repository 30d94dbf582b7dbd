// What happens to a character from outside: punches, alarms, vehicles, and the death that follows.
#include "ai/AICharacterControl.h"
#include "ai/PedestrianSimulationLevel.h"
#include "core/AIContoller.h"
#include "core/GlobalConstant.h"
#include "core/StatusInGame.h"
#include "hud/SoundManger.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/packages/EffectPool.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace hc {

namespace {
constexpr float kRemoveAfter = 10;
// The test is strictly greater and uses the vehicle's own speed: a velocity of (3, 0, 4) has
// length 5 and kills, while exactly 4 does not.
constexpr float kKillingVehicleSpeed = 4;
}  // namespace

void AICharacterControl::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("fightingOrgan") || !GlobalConstant::isAttack) return;
    if (!status) return;
    status->hp -= GlobalConstant::hitPower;
    if (status->hp <= 0) {
        // The next decision pass runs the death.
        GlobalConstant::isEnemyFight = false;
        // The limbs go loose on this very hit, ahead of the death itself; Dead() later sets the
        // same flags again.
        DisableRagdoll(true);
        return;
    }
    ReactToPunch();
}

void AICharacterControl::ReactToPunch() {
    // Posted police and Other lose hit points but do not change behaviour.
    switch (charaterAction) {
        case CharacterAction::Fighter:
            ShowGun(true);
            Log::Info("isFighter");
            isAttack = true;
            AttackAnimControl(true);
            GlobalConstant::isEnemyFight = true;
            // Every punch gets its own reset; none is merged or cancelled.
            Invoke(&AICharacterControl::MoveControlAfterAttack, 8);
            break;
        case CharacterAction::Runner:
            isAttack = true;
            SetBool("isRun", true);
            SetBool("isAttack", true);
            SetBool("RunOnfire", false);
            if (agent) agent->speed = 7;
            if (soundManger) soundManger->WomanHitedSoundPlay();
            Log::Info("RunAttack");
            break;
        case CharacterAction::Shooter:
        case CharacterAction::PoliceMan:
            Hunt();
            GlobalConstant::isEnemyFight = true;
            break;
        case CharacterAction::PoliceManStatic:
        case CharacterAction::Other:
            break;
    }
}

// Drops the walk in progress so the old destination no longer holds the character. There is no
// timer as there is for a fighter: a hunt does not end by itself after 8 s.
void AICharacterControl::Hunt() {
    if (agent) agent->ResetPath();
    isAttack = true;
    SetBool("isShooter", true);
    SetBool("RunOnfire", false);
}

// Runs once per punch, so punches at 0 s and 5 s bring it at 8 s and again at 13 s; it must work
// when the attack is already over. MuckAbout() comes last so that the path reset cannot wipe what
// it sets up.
void AICharacterControl::MoveControlAfterAttack() {
    GlobalConstant::isEnemyFight = false;
    if (character) character->SetEnabled(true);
    ShowGun(false);
    if (agent) agent->speed = 7;
    isAttack = false;
    AttackAnimControl(false);
    if (agent) {
        agent->SetEnabled(true);
        agent->ResetPath();
    }
    MuckAbout();
}

void AICharacterControl::RunOnFire() {
    // A character punched down to zero waits for its next decision pass to die and must not start
    // running or hunting in between.
    if (status && status->hp <= 0) return;
    switch (charaterAction) {
        case CharacterAction::Fighter:
        case CharacterAction::Runner:
            if (GlobalConstant::isOnVehicle) return;
            SetBool("RunOnfire", true);
            if (agent) agent->speed = 6;
            break;
        case CharacterAction::Shooter:
            // NearObjectController clears this flag only after alarming everyone, so during a
            // police alarm it is still set here and the shooter stays out; he hunts on an alarm
            // raised while it is clear.
            if (!GlobalConstant::policeManActive) Hunt();
            break;
        case CharacterAction::PoliceMan:
            Hunt();
            break;
        case CharacterAction::PoliceManStatic:
        case CharacterAction::Other:
            break;
    }
}

void AICharacterControl::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Vehicle")) return;
    if (!collision.rigidbody || Vec::Magnitude(collision.rigidbody->velocity) <= kKillingVehicleSpeed) return;
    EffectPool* pool = EffectPool::Instance.Get();
    // A missing child, blood template or pool skips just the effect; the death below happens
    // regardless.
    if (transform().ChildCount() > 0 && blood && pool) {
        const Transform& spot = *transform().GetChild(0);
        pool->Spawn(blood, spot.Position(), spot.Rotation(), 1);
    }
    // Picked up by NearObjectController, which passes the alarm to the characters in its area and
    // then lowers the flag.
    GlobalConstant::policeManActive = true;
    Dead();
}

// Turns a living character into a loose body. What steers or poses it is switched off before the
// ragdoll is switched on, so that nothing fights the physics.
void AICharacterControl::Dead() {
    Engine& engine = Engine::Current();
    GameObject& self = gameObject();
    // The ragdoll falls from the full body: capsule, limbs and pose as they are near the player.
    if (level_) level_->SetFar(false);
    ShowGun(false);
    // Destruction takes effect at the end of the frame, so the members used below are still valid.
    // The absence of this component later tells FarObjectRemover that the body is dead.
    engine.Destroy(*this);
    if (auto* body = self.GetComponent<Rigidbody>()) body->isKinematic = true;
    // As a trigger the upright capsule no longer blocks anything, so the limbs can fall through
    // it.
    if (auto* capsule = self.GetComponent<Collider>()) capsule->isTrigger = true;
    // A running animator would overwrite the limb poses that physics produces.
    if (h_animator) h_animator->SetEnabled(false);
    if (agent) {
        agent->SetEnabled(false);  // it would carry the body until the end of the frame
        engine.Destroy(*agent);
    }
    if (character) character->SetEnabled(false);
    DisableRagdoll(true);
    // The upper bound of the integer range is exclusive: three clips give index 0, 1 or 2. An
    // empty list must be kept out, as it has no valid index.
    if (auto* voice = self.GetComponent<AudioSource>(); voice && !deathSoundClips.empty()) {
        voice->clip =
            deathSoundClips[static_cast<size_t>(Random::Range(0, static_cast<int>(deathSoundClips.size())))];
        voice->Play();
    }
    engine.Destroy(self, kRemoveAfter);
    // The place is given back at death, not 10 s later with the body, so a newcomer can be created
    // while the body still lies there.
    if (AIContoller* population = AIContoller::manager.Get()) --population->currentHumans;
    Log::Info("I am dead");
    // `temp` starts at 0, so no bag falls unless something has set it to 3.
    if (temp == 3 && moneyBag) {
        engine.Instantiate(*moneyBag, transform().Position(), transform().Rotation());
    }
}

// Kinematic is the inverse of `active`: with true, physics moves the limbs and they collide; with
// false, they follow the animation and touch nothing.
void AICharacterControl::DisableRagdoll(bool active) {
    if (!playerRoot) return;
    GameObject& root = playerRoot->gameObject();
    for (Rigidbody* body : root.GetComponentsInChildren<Rigidbody>()) body->isKinematic = !active;
    for (Collider* collider : root.GetComponentsInChildren<Collider>()) collider->SetEnabled(active);
}

}  // namespace hc
