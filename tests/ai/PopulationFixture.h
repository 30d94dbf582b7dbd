#pragma once
// A flat 100 x 100 walkable square with physics and navigation, the population manager and the
// shared game state fresh, and builders for the people the population tests need.
#include <gtest/gtest.h>

#include <string>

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

class PopulationFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr float kHalf = 50;

    PopulationFixture() {
        ResetGlobalConstants();
        Physics::ResetSettings();
        Random::Seed(11);
        engine.AddService<PhysicsWorld>();
        engine.AddService<AnimationService>();
        nav = &engine.AddService<NavigationService>();
        nav->ClearGeometrySources();
        nav->bakeSettings.tileSize = 16;
        NavBakeGeometry ground;
        ground.AddBox({0, -0.5f, 0}, {kHalf, 0.5f, kHalf}, kIdentity, 1);
        EXPECT_TRUE(nav->Bake(ground));
    }
    ~PopulationFixture() override { Physics::ResetSettings(); }

    // The manager with its player at `playerAt`.
    AIContoller& AddManager(Vector3 playerAt = {0, 0, 0}) {
        GameObject& player = engine.CreateGameObject("PlayerEye");
        player.transform().SetPosition(playerAt);
        auto& manager = engine.CreateGameObject("AIControl").AddComponent<AIContoller>();
        manager.showStatus = false;
        manager.player = &player.transform();
        return manager;
    }

    // The animator parameters the pedestrian components set.
    static std::shared_ptr<AnimatorController> PedestrianController() {
        auto controller = std::make_shared<AnimatorController>("pedestrian");
        for (const char* name : {"isRun", "isAttack", "RunOnfire", "walkInAttack", "isShooter", "StartFight",
                                 "weaponOn", "onGameOver"}) {
            controller->AddBool(name);
        }
        return controller;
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

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    Engine engine;
    NavigationService* nav = nullptr;
};

}  // namespace hc::testing
