#pragma once
// What every AI test stands on: a flat walkable square (2 x half wide, its top at y = 0) baked for
// navigation, physics and animation, the shared game state fresh, the random numbers seeded, the
// animator parameters the pedestrian components set, and fixed-time frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/GlobalConstantFields.h"
#include "platform/anim/AnimationService.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/math/Random.h"
#include "platform/nav/NavBakeGeometry.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace hc::testing {

class AiWorldFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;

    AiWorldFixture(float half, std::uint64_t seed) {
        ResetGlobalConstants();
        Physics::ResetSettings();
        Random::Seed(seed);
        engine.AddService<PhysicsWorld>();
        engine.AddService<AnimationService>();
        nav = &engine.AddService<NavigationService>();
        nav->ClearGeometrySources();
        nav->bakeSettings.tileSize = 16;
        NavBakeGeometry ground;
        ground.AddBox({0, -0.5f, 0}, {half, 0.5f, half}, kIdentity, 1);
        EXPECT_TRUE(nav->Bake(ground));
    }
    ~AiWorldFixture() override { Physics::ResetSettings(); }

    static std::shared_ptr<AnimatorController> PedestrianController() {
        auto controller = std::make_shared<AnimatorController>("pedestrian");
        for (const char* name : {"isRun", "isAttack", "RunOnfire", "walkInAttack", "isShooter", "StartFight",
                                 "weaponOn", "onGameOver", "Crouch", "OnGround"}) {
            controller->AddBool(name);
        }
        for (const char* name : {"Forward", "Turn", "Jump", "JumpLeg"}) controller->AddFloat(name);
        return controller;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    Engine engine;
    NavigationService* nav = nullptr;
};

}  // namespace hc::testing
