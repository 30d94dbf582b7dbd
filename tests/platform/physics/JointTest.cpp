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

}  // namespace
}  // namespace hc::test
