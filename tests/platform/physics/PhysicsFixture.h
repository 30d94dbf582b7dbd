/*
 * A test builds its scene with the helpers, advances it with Step, then reads transforms, queries
 * or logged lines. The helpers return references, so a test can go on adjusting a component before
 * the next step. Listeners share the fixture's one log, which keeps growing until the test clears
 * it.
 */
#pragma once
// A fresh engine with a physics world, stepped one fixed step per frame, plus small builders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContactLog.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace hc::test {

class PhysicsFixture : public ::testing::Test {
  protected:
    Engine engine;
    // The initializer uses engine, so engine must stay declared above it.
    PhysicsWorld& world = engine.AddService<PhysicsWorld>();
    std::vector<std::string> log;

    // Settings such as gravity are static and outlive the engine; without the reset, a test that
    // sets gravity to zero would affect later tests in the same process.
    ~PhysicsFixture() override { Physics::ResetSettings(); }

    void Step(int steps = 1) {
        // One frame is as long as one fixed step, so Step(50) simulates one second.
        for (int i = 0; i < steps; ++i) engine.RunFrame(0.02f);
    }

    GameObject& Object(const std::string& name, Vector3 position) {
        GameObject& o = engine.CreateGameObject(name);
        o.transform().SetPosition(position);
        return o;
    }

    BoxCollider& Box(GameObject& o, Vector3 size = {1, 1, 1}, bool trigger = false) {
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }

    SphereCollider& Sphere(GameObject& o, float radius = 0.5f, bool trigger = false) {
        auto& sphere = o.AddComponent<SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = trigger;
        return sphere;
    }

    Rigidbody& Body(GameObject& o, bool kinematic = false, bool gravity = true) {
        auto& rb = o.AddComponent<Rigidbody>();
        rb.isKinematic = kinematic;
        rb.useGravity = gravity;
        return rb;
    }

    ContactLog& Listen(GameObject& o) {
        auto& l = o.AddComponent<ContactLog>();
        l.log = &log;
        return l;
    }

    // The ground: a static 100 x 1 x 100 box whose top is at y = 0.
    GameObject& Ground() {
        GameObject& g = Object("Ground", {0, -0.5f, 0});
        Box(g, {100, 1, 100});
        return g;
    }

    // Only whole lines match, for example "Ball collision-enter Ground", so who and other cannot
    // be swapped.
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : log) n += l == line ? 1 : 0;
        return n;
    }
};

}  // namespace hc::test
