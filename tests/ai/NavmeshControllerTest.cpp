// Background walkers: a first walk of their own unless already walking, a next one on arrival,
// and a turn on the player when punched during an attack.
#include <gtest/gtest.h>

#include "PopulationFixture.h"
#include "ai/NavmeshController.h"
#include "core/GlobalConstant.h"
#include "platform/math/Mathf.h"
#include "platform/physics/SphereCollider.h"

namespace hc::testing {
namespace {

class NavmeshControllerTest : public PopulationFixture {
  protected:
    struct Walker {
        GameObject* object;
        NavMeshAgent* agent;
        Animator* animator;
    };
    // A walker at `at`; `heading` set gives it a destination before its controller starts.
    Walker AddWalker(Vector3 at, const Vector3* heading = nullptr) {
        GameObject& o = engine.CreateGameObject("Walker");
        o.transform().SetPosition(at);
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        auto& animator = o.AddComponent<Animator>();
        animator.controller = PedestrianController();
        auto& agent = o.AddComponent<NavMeshAgent>();
        agent.speed = 2;
        if (heading) agent.SetDestination(*heading);
        Frames(1);  // walking before the controller joins
        o.AddComponent<NavmeshController>();
        return {&o, &agent, &animator};
    }
    GameObject& AddFist() {
        GameObject& fist = engine.CreateGameObject("Fist");
        fist.tag = "fightingOrgan";
        fist.AddComponent<SphereCollider>().isTrigger = true;
        return fist;
    }
};

TEST_F(NavmeshControllerTest, AStandingWalkerSetsOutNearbyAndWalksOnWhenItArrives) {
    Walker w = AddWalker({0, 0, 0});
    Frames(1);
    const Vector3 first = w.agent->Destination();
    EXPECT_LE(Vec::Distance(first, {0, 0, 0}), 10.5f);
    EXPECT_TRUE(w.agent->HasPath() || w.agent->PathPending());
    Seconds(15);
    EXPECT_NE(w.agent->Destination(), first) << "a new walk once the first one ended";
}

TEST_F(NavmeshControllerTest, AWalkerAlreadyOnItsWayKeepsItsDestination) {
    const Vector3 far{30, 0, 30};
    Walker w = AddWalker({0, 0, 0}, &far);
    Frames(2);
    EXPECT_NEAR(Vec::Distance(w.agent->Destination(), far), 0, 0.5f);
}

TEST_F(NavmeshControllerTest, APunchDuringAnAttackTurnsItOnThePlayerOnce) {
    GameObject& player = engine.CreateGameObject("Player");
    player.tag = "Player";
    player.transform().SetPosition({-8, 0, 6});
    Walker w = AddWalker({0, 0, 0});
    auto& controller = *w.object->GetComponent<NavmeshController>();
    GameObject& fist = AddFist();
    Frames(1);

    GlobalConstant::isAttack = false;
    controller.OnTriggerEnter(*fist.GetComponent<Collider>());
    EXPECT_FALSE(controller.IsAttacking());

    GlobalConstant::isAttack = true;
    controller.OnTriggerEnter(*fist.GetComponent<Collider>());
    EXPECT_TRUE(controller.IsAttacking());
    EXPECT_TRUE(w.animator->GetBool("isAttack"));
    EXPECT_FALSE(w.animator->GetBool("isRun"));
    EXPECT_NEAR(Vec::Distance(w.agent->Destination(), {-8, 0, 6}), 0, 0.5f);

    // It does not follow: the player moves on, the walker still heads where the player was.
    player.transform().SetPosition({20, 0, -20});
    Seconds(10);
    EXPECT_NEAR(Vec::Distance(w.agent->Destination(), {-8, 0, 6}), 0, 0.5f);
}

}  // namespace
}  // namespace hc::testing
