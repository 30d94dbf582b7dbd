// Ragdoll joints and the kinematic-to-dynamic switch of a limb chain.
#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"

namespace hc::test {
namespace {

class Joints : public PhysicsFixture {
  protected:
    // A two-bone arm hanging from a kinematic shoulder: shoulder -> upper -> lower, nested objects.
    GameObject* shoulder = nullptr;
    GameObject* upper = nullptr;
    GameObject* lower = nullptr;

    GameObject& Bone(const char* name, Transform* parent, Vector3 local) {
        GameObject& o = engine.CreateGameObject(name, parent);
        o.transform().SetLocalPosition(local);
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.radius = 0.1f;
        capsule.height = 0.8f;
        capsule.center = {0, -0.4f, 0};
        Body(o, true);
        return o;
    }
    void SetUp() override {
        shoulder = &Object("Shoulder", {0, 5, 0});
        Body(*shoulder, true);
        upper = &Bone("Upper", &shoulder->transform(), {0, 0, 0});
        upper->AddComponent<CharacterJoint>().connectedBody = shoulder->GetComponent<Rigidbody>();
        lower = &Bone("Lower", &upper->transform(), {0, -0.8f, 0});
        lower->AddComponent<CharacterJoint>().connectedBody = upper->GetComponent<Rigidbody>();
        Step();
    }
    void GoLimp() {
        for (auto* rb : shoulder->GetComponentsInChildren<Rigidbody>()) {
            if (&rb->gameObject() != shoulder) rb->isKinematic = false;
        }
    }
};

TEST_F(Joints, KinematicBonesFollowTheirTransforms) {
    upper->transform().SetLocalEulerAngles({0, 0, 45});
    Step(10);
    EXPECT_NEAR(upper->transform().LocalEulerAngles().z, 45, 1e-3f);
    EXPECT_NEAR(lower->transform().LocalPosition().y, -0.8f, 1e-5f);
}

TEST_F(Joints, LimpChainSwingsButStaysJoined) {
    upper->transform().SetLocalEulerAngles({0, 0, 60});
    Step();
    GoLimp();
    Step(100);
    // The elbow (top of the lower bone) stays at the end of the upper bone, which stays at the shoulder.
    Vector3 elbow = upper->transform().TransformPoint({0, -0.8f, 0});
    EXPECT_LT(glm::distance(upper->transform().Position(), shoulder->transform().Position()), 0.02f);
    EXPECT_LT(glm::distance(lower->transform().Position(), elbow), 0.02f);
    // It fell from 60 degrees towards hanging down.
    EXPECT_GT(upper->transform().Up().y, 0.6f);
    EXPECT_LT(lower->transform().Position().y, 5.0f - 0.7f);
}

// A ragdoll that is not on: kinematic bones, colliders off. It costs the simulation nothing, its
// bones still follow their transforms, and switching it on (and off again) brings in (and takes
// out) exactly its bodies and joints.
TEST_F(Joints, DormantChainIsOutOfTheSimulationUntilItGoesLimp) {
    auto colliders = shoulder->GetComponentsInChildren<CapsuleCollider>();
    for (auto* c : colliders) c->SetEnabled(false);
    Step();
    EXPECT_EQ(world.BodyCount(), 3);
    EXPECT_EQ(world.SimulatedBodyCount(), 0);
    EXPECT_EQ(world.ConstraintCount(), 0);

    upper->transform().SetLocalEulerAngles({0, 0, 60});
    Step();
    auto* lowerBody = lower->GetComponent<Rigidbody>();
    EXPECT_LT(glm::distance(lowerBody->Position(), upper->transform().TransformPoint({0, -0.8f, 0})), 1e-5f);
    EXPECT_EQ(lowerBody->velocity, (Vector3{0, 0, 0}));

    GoLimp();
    for (auto* c : colliders) c->SetEnabled(true);
    Step();
    EXPECT_EQ(world.SimulatedBodyCount(), 3);  // the kinematic shoulder holds the arm
    EXPECT_EQ(world.ConstraintCount(), 2);
    Step(100);
    Vector3 elbow = upper->transform().TransformPoint({0, -0.8f, 0});
    EXPECT_LT(glm::distance(upper->transform().Position(), shoulder->transform().Position()), 0.02f);
    EXPECT_LT(glm::distance(lower->transform().Position(), elbow), 0.02f);
    EXPECT_GT(upper->transform().Up().y, 0.6f);

    // Recovered: kinematic again with the colliders off.
    for (auto* rb : shoulder->GetComponentsInChildren<Rigidbody>()) rb->isKinematic = true;
    for (auto* c : colliders) c->SetEnabled(false);
    Step();
    EXPECT_EQ(world.SimulatedBodyCount(), 0);
    EXPECT_EQ(world.ConstraintCount(), 0);
}

// A resting bone is not followed while it rests, yet made dynamic it starts from where its transform
// was left, at rest; a move asked of it takes effect in the next step, with the move's velocity.
TEST_F(Joints, ARestingBoneStartsFromWhereItsTransformWasLeft) {
    for (auto* c : shoulder->GetComponentsInChildren<CapsuleCollider>()) c->SetEnabled(false);
    Step(3);
    shoulder->transform().SetPosition({4, 6, 0});
    upper->transform().SetLocalEulerAngles({0, 0, 90});
    Step(3);
    auto* shoulderBody = shoulder->GetComponent<Rigidbody>();
    shoulderBody->MovePosition({4, 7, 0});
    Step();
    EXPECT_LT(glm::distance(shoulder->transform().Position(), Vector3{4, 7, 0}), 1e-5f);
    EXPECT_LT(glm::distance(shoulderBody->velocity, Vector3{0, 1 / 0.02f, 0}), 1e-2f);
    Step();
    EXPECT_EQ(shoulderBody->velocity, (Vector3{0, 0, 0}));

    const Vector3 elbow = lower->transform().Position();
    auto* lowerBody = lower->GetComponent<Rigidbody>();
    lowerBody->isKinematic = false;
    Step();
    EXPECT_LT(glm::distance(lower->transform().Position(), elbow), 0.01f);
    EXPECT_LT(glm::length(lowerBody->velocity), 0.25f);  // at most one step of falling
}

// Removing a body takes its joints' constraints with it, whichever end it was on.
TEST_F(Joints, RemovedBodiesLeaveNoConstraintBehind) {
    GoLimp();
    Step();
    ASSERT_EQ(world.ConstraintCount(), 2);
    engine.Destroy(*lower);
    Step();
    EXPECT_EQ(world.ConstraintCount(), 1);
    EXPECT_EQ(world.SimulatedBodyCount(), 2);
    // Without the body it was connected to, the upper bone's joint holds it in place in the world.
    engine.Destroy(*shoulder->GetComponent<Rigidbody>());
    Step(2);
    EXPECT_EQ(world.ConstraintCount(), 1);
    EXPECT_EQ(world.SimulatedBodyCount(), 1);
    Step(20);
    EXPECT_LT(glm::distance(upper->transform().Position(), shoulder->transform().Position()), 0.02f);
    engine.Destroy(*upper);
    Step();
    EXPECT_EQ(world.BodyCount(), 0);
    EXPECT_EQ(world.SimulatedBodyCount(), 0);
}

}  // namespace
}  // namespace hc::test
