// A pedestrian of the real templates, far from the player and out of the camera's view, costs no pose
// and no physics while it walks with its agent; back near or in view it has its full body again
// before anyone can see it.
#include <gtest/gtest.h>

#include <string>

#include "AiWorldFixture.h"
#include "ai/AICharacterControl.h"
#include "ai/PedestrianSimulationLevel.h"
#include "content/characters/PedestrianTemplates.h"
#include "core/StatusInGame.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidJoint.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "support/FindBelow.h"

namespace hc::testing {

class PedestrianLevelFixture : public AiWorldFixture {
  protected:
    static constexpr float kHalf = 90;

    PedestrianLevelFixture() : AiWorldFixture(kHalf, 11) {
        physics = engine.GetService<PhysicsWorld>();
        GameObject& floor = engine.CreateGameObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {2 * kHalf, 1, 2 * kHalf};
        GameObject& player = engine.CreateGameObject("Player");
        player.tag = "Player";
        auto& capsule = player.AddComponent<CapsuleCollider>();
        capsule.center = {0, 0.9f, 0};
        player.AddComponent<Rigidbody>().isKinematic = true;
        GameObject& rig = engine.CreateGameObject("Main Camera");
        rig.tag = "MainCamera";
        rig.transform().SetPosition({0, 2, -4});
        camera = &rig.AddComponent<Camera>();
        camera->farClipPlane = 800;
        Frames(2);  // the player's body joins the simulation
    }

    // A walker of the real templates at `at`, sent to `to`.
    GameObject& Walker(Vector3 at, Vector3 to) {
        GameObject& person =
            engine.Instantiate(*PedestrianTemplates::ForRole(PedestrianRole::Runner).front(), at, kIdentity);
        Frames(1);
        person.GetComponent<NavMeshAgent>()->SetDestination(to);
        return person;
    }

    static bool Far(GameObject& person) { return person.GetComponent<PedestrianSimulationLevel>()->IsFar(); }

    static Quaternion Knee(GameObject& person) {
        return test::FindBelow(person.transform(), HumanoidJoint::kLowerLegL)->LocalRotation();
    }

    void LookAt(Vector3 point) { camera->transform().LookAt(point); }

    PhysicsWorld* physics = nullptr;
    Camera* camera = nullptr;
};

TEST_F(PedestrianLevelFixture, FarOutOfViewWalksWithoutPoseOrPhysics) {
    LookAt({0, 2, 100});  // away from the walkers, who are behind the camera
    const int collidersBefore = physics->ColliderCount();
    const int bodiesBefore = physics->SimulatedBodyCount();
    GameObject& far = Walker({-20, 0, -75}, {20, 0, -75});
    Frames(10);
    ASSERT_TRUE(Far(far));
    // Nothing of it is in the simulation, not even its fists and feet.
    EXPECT_EQ(physics->ColliderCount(), collidersBefore);
    EXPECT_EQ(physics->SimulatedBodyCount(), bodiesBefore);

    const Quaternion knee = Knee(far);
    const Vector3 start = far.transform().Position();
    NavMeshAgent& agent = *far.GetComponent<NavMeshAgent>();
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        ASSERT_TRUE(Far(far));
        // Where its agent walks, on the ground, facing its way.
        ASSERT_LT(Vec::Distance(far.transform().Position(), agent.NextPosition()), 1e-3f);
        ASSERT_NEAR(far.transform().Position().y, 0, 0.2f);
    }
    EXPECT_EQ(Knee(far), knee);  // no pose written
    const float walked = Vec::Distance(far.transform().Position(), start);
    EXPECT_NEAR(walked, agent.speed * 3, 1.5f);
    EXPECT_GT(far.transform().Forward().x, 0.9f);
}

TEST_F(PedestrianLevelFixture, FullDetailBeforeItIsNearOrSeen) {
    LookAt({0, 2, 100});
    const int collidersBefore = physics->ColliderCount();
    GameObject& comer = Walker({0, 0, -70}, {0, 0, -2});  // walks up to the player from behind
    GameObject& watched = Walker({-60, 0, 30}, {-60, 0, 60});
    Frames(10);
    ASSERT_TRUE(Far(comer));
    ASSERT_TRUE(Far(watched));

    // The camera turns onto a far person: the next frame shows the full body, walking.
    LookAt(watched.transform().Position());
    Frames(1);
    EXPECT_FALSE(Far(watched));
    EXPECT_TRUE(watched.GetComponent<Animator>()->IsEnabled());
    const Quaternion knee = Knee(watched);
    Frames(20);
    EXPECT_NE(Knee(watched), knee);

    // One walking up from behind is whole before it reaches the player's surroundings.
    const PedestrianSimulationLevel& level = *comer.GetComponent<PedestrianSimulationLevel>();
    Vector3 last = comer.transform().Position();
    bool wasFar = true;
    for (int i = 0; i < 60 * 40 && Vec::Magnitude(comer.transform().Position()) > 5; ++i) {
        Frames(1);
        const Vector3 at = comer.transform().Position();
        const bool nearPlayer = Vec::Magnitude(at) <= level.farDistance;
        if (nearPlayer) {
            ASSERT_FALSE(level.IsFar()) << "at " << Vec::Magnitude(at);
        }
        // No jump where it changes level.
        ASSERT_LT(Vec::Distance(at, last), 0.2f);
        if (wasFar && !level.IsFar()) {
            EXPECT_GT(Vec::Magnitude(at), level.farDistance - 1);
        }
        wasFar = level.IsFar();
        last = at;
    }
    EXPECT_LT(Vec::Magnitude(comer.transform().Position()), 5);
    // Both whole again: capsules and limb triggers back in the simulation.
    EXPECT_EQ(physics->ColliderCount(), collidersBefore + 2 * 5);
}

TEST_F(PedestrianLevelFixture, DeathFarAwayFallsAsTheFullRagdoll) {
    LookAt({0, 2, 100});
    GameObject& far = Walker({-20, 0, -75}, {20, 0, -75});
    Frames(10);
    ASSERT_TRUE(Far(far));
    far.GetComponent<StatusInGame>()->hp = 0;
    Frames(12);  // the next pass runs the death
    EXPECT_EQ(far.GetComponent<AICharacterControl>(), nullptr);
    Transform& hips = *test::FindBelow(far.transform(), HumanoidJoint::kHips);
    for (Rigidbody* body : hips.gameObject().GetComponentsInChildren<Rigidbody>())
        EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(far.GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(far.GetComponent<CapsuleCollider>()->IsEnabled());  // the corpse's trigger, as near
}

}  // namespace hc::testing
