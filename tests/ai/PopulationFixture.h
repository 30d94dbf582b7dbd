#pragma once
// A flat 100 x 100 walkable square with physics and navigation, the population manager and the
// shared game state fresh, and builders for the people the population tests need.
#include <gtest/gtest.h>

#include <string>

#include "AiWorldFixture.h"
#include "ai/AICharacterControl.h"
#include "core/AIContoller.h"
#include "core/GlobalConstantFields.h"
#include "core/StatusInGame.h"
#include "platform/anim/AnimationService.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/math/Random.h"
#include "platform/nav/NavBakeGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace hc::testing {

class PopulationFixture : public AiWorldFixture {
  protected:
    static constexpr float kHalf = 50;

    PopulationFixture() : AiWorldFixture(kHalf, 11) {}

    // The manager with its player at `playerAt`.
    AIContoller& AddManager(Vector3 playerAt = {0, 0, 0}) {
        GameObject& player = engine.CreateGameObject("PlayerEye");
        player.transform().SetPosition(playerAt);
        auto& manager = engine.CreateGameObject("AIControl").AddComponent<AIContoller>();
        manager.showStatus = false;
        manager.player = &player.transform();
        return manager;
    }

    // A person of `role`: capsule, animator, 100 hit points and the brain (no agent: it stays put).
    static AICharacterControl& BuildPerson(Engine& e, CharacterAction role,
                                           const std::string& name = "Person") {
        GameObject& person = e.CreateGameObject(name);
        person.tag = "Human";
        auto& capsule = person.AddComponent<CapsuleCollider>();
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        person.AddComponent<Animator>().controller = PedestrianController();
        person.AddComponent<StatusInGame>().hp = 100;
        auto& brain = person.AddComponent<AICharacterControl>();
        brain.charaterAction = role;
        return brain;
    }
    AICharacterControl& AddPerson(CharacterAction role, Vector3 at, const std::string& name = "Person") {
        AICharacterControl& brain = BuildPerson(engine, role, name);
        brain.transform().SetPosition(at);
        return brain;
    }
    // A template of people who only wait (they still die and count).
    static TemplateRef Bystander() {
        return MakeTemplate("Bystander", [](Engine& e) -> GameObject& {
            return BuildPerson(e, CharacterAction::Other, "Bystander").gameObject();
        });
    }

};

}  // namespace hc::testing
