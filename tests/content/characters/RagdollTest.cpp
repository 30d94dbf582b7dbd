// A pedestrian's ragdoll costs the simulation nothing while the character stands, and all of it
// joins the simulation when the ragdoll is switched on the way the game does it: the animator off,
// every rigid body on the ragdoll's root and below made dynamic, every collider there enabled.
#include <gtest/gtest.h>

#include "support/FindBelow.h"
#include "content/characters/PedestrianTemplates.h"
#include "platform/anim/AnimationService.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidJoint.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace hc {
namespace {

class Ragdoll : public ::testing::Test {
  protected:
    Engine engine;
    PhysicsWorld& physics = engine.AddService<PhysicsWorld>();
    AnimationService& animation = engine.AddService<AnimationService>();

    ~Ragdoll() override { Physics::ResetSettings(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60);
    }
};

using test::FindBelow;

TEST_F(Ragdoll, JoinsTheSimulationWhenItFallsAndCostsNothingWhileStanding) {
    GameObject& floor = engine.CreateGameObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {50, 1, 50};
    const auto& all = PedestrianTemplates::All();
    ASSERT_GE(all.size(), 2u);
    GameObject& falls = engine.Instantiate(*all[0].prefab, {0, 0.02f, 0}, kIdentity);
    engine.Instantiate(*all[1].prefab, {4, 0.02f, 0}, kIdentity);
    Frames(30);
    // Standing: only each character's own body is simulated; the eleven bones and ten joints are not.
    EXPECT_EQ(physics.SimulatedBodyCount(), 2);
    EXPECT_EQ(physics.ConstraintCount(), 0);

    Transform* hips = FindBelow(falls.transform(), HumanoidJoint::kHips);
    ASSERT_NE(hips, nullptr);
    const float standingHips = hips->Position().y;
    falls.GetComponent<Animator>()->SetEnabled(false);  // as the death does
    for (Rigidbody* rb : hips->gameObject().GetComponentsInChildren<Rigidbody>()) rb->isKinematic = false;
    for (Collider* c : hips->gameObject().GetComponentsInChildren<Collider>()) c->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(physics.SimulatedBodyCount(), 2 + 11);
    EXPECT_EQ(physics.ConstraintCount(), 10);
    Frames(120);
    EXPECT_LT(hips->Position().y, standingHips - 0.3f);  // it fell

    engine.Destroy(falls);
    Frames(2);
    EXPECT_EQ(physics.SimulatedBodyCount(), 1);
    EXPECT_EQ(physics.ConstraintCount(), 0);
}

}  // namespace
}  // namespace hc
