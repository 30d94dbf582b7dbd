/*
 * Supplies the scene pieces and small actions with which the pedestrian tests are put together. A
 * test adds a player and people, may change the returned brain's fields, and then runs a frame
 * before it relies on what the brain sets up for itself. Punches are acted out by moving the fist
 * through real trigger contacts while the global attack flag is raised, and the outcome is read
 * from the brain, the global flags, the ragdoll bodies and the captured log.
 */
#pragma once
// A flat walkable square with physics, navigation and animation, the shared game state fresh and the
// random numbers seeded; a player to punch and chase; people built like the city's (capsule, dynamic
// body, animator, agent, mover, voice, hit points, a two-bone ragdoll that starts dormant) with the
// AI brain; and the player's fist, a trigger that can be pushed into a person.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AiWorldFixture.h"
#include "ai/AICharacterControl.h"
#include "core/AIContoller.h"
#include "core/GlobalConstant.h"
#include "core/GlobalConstantFields.h"
#include "core/StatusInGame.h"
#include "platform/anim/AnimationService.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/nav/NavBakeGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationService.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace hc::testing {

class AICharacterControlFixture : public AiWorldFixture {
  protected:
    // Half the side of the square, so positions from -40 to 40 on x and z have floor beneath them.
    static constexpr float kHalf = 40;

    AICharacterControlFixture() : AiWorldFixture(kHalf, 5) {
        engine.AddService<AudioService>(std::make_unique<SilentAudioDevice>());
        GameObject& floor = engine.CreateGameObject("Floor");
        // The box is 1 thick and centred at -0.5, which puts its upper face at y = 0, where people
        // and the player stand.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {2 * kHalf, 1, 2 * kHalf};
    }

    GameObject& AddPlayer(Vector3 at) {
        GameObject& player = engine.CreateGameObject("Player");
        player.tag = "Player";
        player.transform().SetPosition(at);
        auto& capsule = player.AddComponent<CapsuleCollider>();
        capsule.height = 1.8f;
        capsule.radius = 0.3f;
        // Half the height of 1.8, so the capsule's lower end is at the object's own position and a
        // position at y = 0 stands on the floor.
        capsule.center = {0, 0.9f, 0};
        auto& body = player.AddComponent<Rigidbody>();
        // Kinematic, so the player stays where a test puts it and is moved only through its
        // transform.
        body.isKinematic = true;
        return player;
    }

    AIContoller& AddPopulation(int humans) {
        auto& manager = engine.CreateGameObject("AIControl").AddComponent<AIContoller>();
        manager.showStatus = false;
        // The count that a death lowers by one; tests compare it before and after.
        manager.currentHumans = humans;
        return manager;
    }

    // A person of `role` at `at`, facing +z.
    AICharacterControl& AddPerson(CharacterAction role, Vector3 at, const std::string& name = "Person") {
        GameObject& person = engine.CreateGameObject(name);
        person.tag = "Human";
        person.transform().SetPosition(at);
        GameObject& hitPoint = engine.CreateGameObject("HitPoint", &person.transform());
        hitPoint.transform().SetLocalPosition({0, 1.3f, 0.1f});
        GameObject& hips = Bone("Hips", person.transform(), {0, 0.95f, 0});
        Bone("Spine", hips.transform(), {0, 0.3f, 0});
        auto& capsule = person.AddComponent<CapsuleCollider>();
        capsule.height = 1.8f;
        capsule.radius = 0.3f;
        capsule.center = {0, 0.9f, 0};
        auto& body = person.AddComponent<Rigidbody>();
        body.mass = 70;
        // Keeps the upright capsule from tipping over when something pushes it.
        body.constraints = RigidbodyConstraints::FreezeRotation;
        person.AddComponent<Animator>().controller = PedestrianController();
        auto& agent = person.AddComponent<NavMeshAgent>();
        agent.speed = 2.2f;
        agent.stoppingDistance = 1;
        person.AddComponent<ThirdPersonCharacter>();
        person.AddComponent<AudioSource>().playOnAwake = false;
        person.AddComponent<StatusInGame>().hp = 100;
        // The brain goes on after the parts it works with, so they exist by the time it looks for
        // them. Fields set from here on, here or by a test, must be in place before the first
        // frame.
        auto& brain = person.AddComponent<AICharacterControl>();
        brain.charaterAction = role;
        // The hips are the root of the ragdoll. The person's own body lies above them, so a search
        // from here finds just the two bones.
        brain.playerRoot = &hips.transform();
        // 800 samples at 8000 Hz, a cry of 0.1 s: a check that it is playing has to come right
        // after the death.
        brain.deathSoundClips = {std::make_shared<AudioClip>("cry", std::vector<float>(800, 0.1f), 1, 8000)};
        return brain;
    }

    // The player's fist: a kinematic trigger tagged "fightingOrgan", parked away from everyone.
    GameObject& AddFist() {
        GameObject& fist = engine.CreateGameObject("Fist");
        fist.tag = "fightingOrgan";
        fist.transform().SetPosition(kFistParking);
        auto& sphere = fist.AddComponent<SphereCollider>();
        sphere.radius = 0.1f;
        sphere.isTrigger = true;
        fist.AddComponent<Rigidbody>().isKinematic = true;
        return fist;
    }

    // One punch: the fist goes into the person's chest for a few frames and comes back out.
    void Punch(GameObject& fist, const GameObject& person, bool attacking = true) {
        // The brain takes a contact as a punch only while this flag is up; passing false gives a
        // touch that must do no harm.
        GlobalConstant::isAttack = attacking;
        // The position is read once, before any frame runs. 1.2 above the feet is well inside the
        // 1.8 high capsule.
        fist.transform().SetPosition(person.transform().Position() + Vector3{0, 1.2f, 0});
        Frames(3);
        // Leaving the body and running two more frames ends the contact, so the next punch is a
        // new entry and counts again.
        fist.transform().SetPosition(kFistParking);
        Frames(2);
        GlobalConstant::isAttack = false;
    }

    // One kinematic body is enough to answer false, so a half-released ragdoll does not pass as
    // on. A root without bodies answers true.
    static bool RagdollOn(const Transform& ragdollRoot) {
        for (Rigidbody* body : ragdollRoot.gameObject().GetComponentsInChildren<Rigidbody>()) {
            if (body->isKinematic) return false;
        }
        return true;
    }
    // Needs a living brain. After a death, keep a handle to the ragdoll root and use the other
    // overload.
    static bool RagdollOn(const AICharacterControl& brain) { return RagdollOn(*brain.playerRoot); }

    // Counts log entries whose whole text matches, from the start of the test; reading does not
    // empty the log.
    int Count(std::string_view text) const {
        int n = 0;
        for (const auto& entry : log.Entries()) n += entry.text == text ? 1 : 0;
        return n;
    }

    double Now() const { return engine.time().time; }

    // Over the floor but 5 up, higher than a standing person reaches, so nobody walks into the
    // parked fist.
    static inline const Vector3 kFistParking{30, 5, 30};
    CaptureSink log;

  private:
    GameObject& Bone(const char* name, Transform& parent, Vector3 at) {
        GameObject& bone = engine.CreateGameObject(name, &parent);
        bone.transform().SetLocalPosition(at);
        auto& collider = bone.AddComponent<CapsuleCollider>();
        collider.height = 0.3f;
        collider.radius = 0.1f;
        // A dormant bone has its collider off and its body kinematic, so it neither gets in the
        // way of the person's own capsule nor falls away from its parent.
        collider.SetEnabled(false);
        auto& body = bone.AddComponent<Rigidbody>();
        body.isKinematic = true;
        return bone;
    }
};

}  // namespace hc::testing
