#pragma once
// An engine with physics and animation, stepped at 50 frames per second (one physics step each).
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/AnimationService.h"
#include "platform/core/Engine.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace hc::test {

class PackageFixture : public ::testing::Test {
  protected:
    Engine engine;
    PhysicsWorld& world = engine.AddService<PhysicsWorld>();
    AnimationService& animation = engine.AddService<AnimationService>();

    PackageFixture() { Random::Seed(5); }
    ~PackageFixture() override { Physics::ResetSettings(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.RunFrame(0.02f);
    }

    GameObject& Solid(const std::string& name, Vector3 center, Vector3 size) {
        GameObject& o = engine.CreateGameObject(name);
        o.transform().SetPosition(center);
        o.AddComponent<BoxCollider>().size = size;
        return o;
    }

    // A 60 x 60 floor whose top is at y = 0.
    GameObject& Floor() { return Solid("Floor", {0, -0.5f, 0}, {60, 1, 60}); }
};

}  // namespace hc::test
