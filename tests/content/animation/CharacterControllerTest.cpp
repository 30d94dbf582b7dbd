// The characters' animator controllers: the parameters and states the game names, and the poses
// and times they give a body.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/animation/CharacterControllers.h"
#include "content/characters/CharacterBody.h"
#include "platform/anim/AnimationService.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidJoint.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"

namespace hc {
namespace {

using Type = AnimatorParameterType;

// Looks each name up and checks its type. Only the listed names are checked, so extra parameters
// in the controller pass unnoticed. The ASSERT must come before the index is used, because a
// missing name gives a negative index that the cast would turn into a huge one. A failed ASSERT
// leaves this helper only, so the calling test carries on.
void ExpectParameters(const AnimatorController& c, const std::vector<std::pair<const char*, Type>>& wanted) {
    for (const auto& [name, type] : wanted) {
        const int i = c.ParameterIndex(name);
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(c.Parameters()[static_cast<size_t>(i)].type, type) << name;
    }
}

TEST(CharacterControllerTest, PlayerHasTheNamedParametersAndStates) {
    const auto c = CharacterControllers::Player();
    ExpectParameters(*c,
                     {{"isPunch", Type::Bool},     {"isPunch2", Type::Bool},    {"isKick", Type::Bool},
                      {"isKick2", Type::Bool},     {"isShooting", Type::Bool},  {"isPistol", Type::Bool},
                      {"isRunFast", Type::Bool},   {"isReloading", Type::Bool}, {"isDead", Type::Bool},
                      {"isSwimming", Type::Bool},  {"DriveCar", Type::Bool},    {"DriveBike", Type::Bool},
                      {"Forward", Type::Float},    {"Turn", Type::Float},       {"CarStatus", Type::Float},
                      {"BikeStatus", Type::Float}, {"OnGround", Type::Bool},    {"Crouch", Type::Bool},
                      {"Jump", Type::Float},       {"JumpLeg", Type::Float}});
    for (const char* state :
         {"Grounded", "Drive Car", "Drive Bike", "Punch", "Kick", "Kick2", "Swim", "Dead"}) {
        EXPECT_GE(c->StateIndex(0, state), 0) << state;
    }
    // The aiming states are looked up on layer 1, apart from the whole-body states on layer 0, so
    // a gun can be raised while the legs keep walking.
    EXPECT_GE(c->StateIndex(1, "AimRifle"), 0);
    EXPECT_GE(c->StateIndex(1, "AimPistol"), 0);
}

TEST(CharacterControllerTest, PedestrianHasTheNamedParameters) {
    const auto c = CharacterControllers::Pedestrian();
    ExpectParameters(*c, {{"isRun", Type::Bool},
                          {"isAttack", Type::Bool},
                          {"RunOnfire", Type::Bool},
                          {"walkInAttack", Type::Bool},
                          {"isShooter", Type::Bool},
                          {"StartFight", Type::Bool},
                          {"weaponOn", Type::Bool},
                          {"onGameOver", Type::Bool},
                          {"Forward", Type::Float},
                          {"Turn", Type::Float}});
}

// A built body driven by the player's controller, stepped through real engine frames so that tests
// read the joints as the animator leaves them.
class PosedBody : public ::testing::Test {
  protected:
    PosedBody() {
        root.transform().SetPosition({0, 0, 0});
        parts = CharacterBody::Build(engine, root, CharacterLook{}, "fightingOrgan");
        animator = &root.AddComponent<Animator>();
        animator->controller = CharacterControllers::Player();
        // Read before the first frame runs, so it holds the height as built, not one an animation
        // has already moved.
        hipsRest = parts.hips->LocalPosition();
        Step(2);
    }
    // Frames last 0.02 s, so 50 of them make one second and Step(30) is 0.6 s.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine.RunFrame(0.02f);
    }
    // Walks the tree under the root with an explicit stack and gives the first object of that
    // name, or null if there is none. The tests use the result unchecked, so a misspelt joint name
    // crashes them.
    Transform* Joint(const char* name) {
        std::vector<Transform*> open{&root.transform()};
        while (!open.empty()) {
            Transform* t = open.back();
            open.pop_back();
            if (t->gameObject().name == name) return t;
            for (Transform* c : t->Children()) open.push_back(c);
        }
        return nullptr;
    }
    // Counts plays of the base layer's state, so it passes 1 when a state runs on beyond its
    // length: 1.2 s of a 1 s step reads about 1.2.
    float NormalizedTime() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }

    // The engine must stay declared first, since the initializers of the service and the root
    // below use it.
    Engine engine;
    AnimationService& service = engine.AddService<AnimationService>();
    GameObject& root = engine.CreateGameObject("Body");
    BodyParts parts;
    Animator* animator = nullptr;
    Vector3 hipsRest;
};

TEST_F(PosedBody, DriveCarRunsOnPastOnePlayAndRewindsOnEachStep) {
    animator->SetFloat("CarStatus", 1);
    animator->SetBool("DriveCar", true);
    animator->Play("Drive Car", 0);
    Step(60);  // 1.2 s of a 1 s step
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Drive Car"));
    EXPECT_GT(NormalizedTime(), 1.1f);
    animator->SetFloat("CarStatus", 4);
    // Starts the state again from time 0. One frame later the time must be near 0, where without
    // the rewind it would still be above 1.1.
    animator->Play(0, 0, 0.0f);
    Step(1);
    EXPECT_LT(NormalizedTime(), 0.05f);
    Step(60);
    // Seated: the hips come down by about a seat's height.
    EXPECT_NEAR(parts.hips->LocalPosition().y, hipsRest.y - 0.45f, 0.05f);
    animator->SetBool("DriveCar", false);
    Step(30);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
}

TEST_F(PosedBody, FlagsSwitchToTheirPoses) {
    // Aiming raises the right arm forward, over the walk.
    animator->SetFloat("Forward", 0.5f);
    animator->SetBool("isShooting", true);
    Step(30);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("AimRifle"));
    // The bone runs along its local -Y, so this is the way the arm points. A z above 0.8 means
    // within about 37 degrees of straight ahead.
    const Vector3 arm = Joint(HumanoidJoint::kUpperArmR)->TransformDirection({0, -1, 0});
    EXPECT_GT(arm.z, 0.8f);
    animator->SetBool("isShooting", false);
    // A punch plays, then gives way when its flag drops.
    animator->SetBool("isPunch", true);
    Step(5);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Punch"));
    animator->SetBool("isPunch", false);
    Step(20);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
    // Death wins over everything and lays the body down.
    animator->SetBool("isDead", true);
    // Raised together with the death flag, so the kick has its chance to take the layer and must
    // lose.
    animator->SetBool("isKick", true);
    Step(90);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
    // An upright spine would give 1 here; below 0.3 it leans more than about 72 degrees.
    EXPECT_LT(Joint(HumanoidJoint::kSpine)->Up().y, 0.3f);
}

TEST_F(PosedBody, EachGunsAimingFlagRaisesTheGunHandAhead) {
    // The input controller raises one flag: "isShooting" for a long gun, "isPistol" for the pistol.
    for (auto [flag, state] : {std::pair{"isPistol", "AimPistol"}, std::pair{"isShooting", "AimRifle"}}) {
        SCOPED_TRACE(flag);
        animator->SetBool(flag, true);
        Step(30);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName(state));
        // The gun runs along the forearm: it points ahead, near level.
        const Vector3 forearm = Joint(HumanoidJoint::kLowerArmR)->TransformDirection({0, -1, 0});
        EXPECT_GT(forearm.z, 0.8f);
        // Within 30 degrees of level, up or down.
        EXPECT_LT(std::abs(forearm.y), 0.5f);
        // The layer has to empty before the next flag is raised, or the second gun would start
        // from the first one's pose.
        animator->SetBool(flag, false);
        Step(30);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Empty"));
    }
}

TEST_F(PosedBody, WalkingSwingsTheLegs) {
    animator->SetFloat("Forward", 1);
    // Start values at the opposite ends of a unit vector's range, so the samples replace them.
    float lowest = 1, highest = -1;
    for (int i = 0; i < 60; ++i) {
        Step(1);
        const float z = Joint(HumanoidJoint::kUpperLegL)->TransformDirection({0, -1, 0}).z;
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    // Both limits are needed, as a leg held still out in front would pass the first alone. 0.4 is
    // a swing of about 24 degrees each way.
    EXPECT_GT(highest, 0.4f);
    EXPECT_LT(lowest, -0.4f);
}

}  // namespace
}  // namespace hc
