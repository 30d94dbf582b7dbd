/*
 * Checks how an obstacle component bends the way of walking agents, follows its own object and
 * derives the circle used for avoidance. The first two tests bake the plain square and run frames,
 * since obstacles act and update as the engine steps. The last one needs neither mesh nor frames,
 * because the radius and height follow directly from the fields and the object's scale.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "NavFixture.h"
#include "platform/nav/NavMeshObstacle.h"

namespace hc {
namespace {

using test::Flat;
using test::kFrame;
using test::Near;

class NavMeshObstacleTest : public test::NavFixture {};

TEST_F(NavMeshObstacleTest, AgentsSteerAroundAnEnabledObstacleOnly) {
    ASSERT_TRUE(nav.Bake(Square()));
    // The disabled pass is the control: it shows that the straight way leads through the object at
    // the origin, so the detour in the first pass comes from the obstacle.
    for (bool enabled : {true, false}) {
        GameObject& player = engine.CreateGameObject("Player");
        auto& obstacle = player.AddComponent<NavMeshObstacle>();
        obstacle.radius = 0.5f;
        obstacle.SetEnabled(enabled);
        NavMeshAgent& agent = MakeAgent({-8, 0, 0});
        ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
        float closest = 100;
        const bool arrived = RunUntil(
            [&] {
                closest =
                    std::min(closest, Flat(agent.transform().Position(), player.transform().Position()));
                return agent.RemainingDistance() == 0;
            },
            10);
        EXPECT_TRUE(arrived) << enabled;
        if (enabled) {
            // With an agent radius of 0.4 the two circles touch at 0.9, and the factor allows a
            // slight overlap down to 0.81.
            EXPECT_GE(closest, 0.9f * (obstacle.radius + agent.radius));
        } else {
            EXPECT_LT(closest, 0.2f);
        }
        // Both objects must be gone before the next pass, or the enabled obstacle would still push
        // the second agent aside.
        engine.Destroy(player);
        engine.Destroy(agent.gameObject());
        engine.RunFrame(kFrame);
    }
}

TEST_F(NavMeshObstacleTest, FollowsItsObjectOnTheMeshOnly) {
    ASSERT_TRUE(nav.Bake(Square()));
    GameObject& player = engine.CreateGameObject("Player");
    auto& obstacle = player.AddComponent<NavMeshObstacle>();
    EXPECT_EQ(nav.ObstacleCount(), 1);
    engine.RunFrame(kFrame);
    EXPECT_TRUE(obstacle.IsOnNavMesh());
    for (int i = 0; i < 5; ++i) {
        player.transform().TranslateWorld({0.1f, 0, 0});
        engine.RunFrame(kFrame);
    }
    // The speed comes from how far the object moved between frames: 0.1 per frame divided by the
    // frame time. Nothing sets it by hand.
    EXPECT_TRUE(Near(obstacle.Velocity(), {0.1f / kFrame, 0, 0}, 0.05f));
    player.transform().SetPosition({0, 50, 0});  // jumped off, or driving a car
    engine.RunFrame(kFrame);
    EXPECT_FALSE(obstacle.IsOnNavMesh());
    // Coming back down is enough to rejoin the mesh; the component need not be enabled again.
    player.transform().SetPosition({2, 0, 2});
    engine.RunFrame(kFrame);
    EXPECT_TRUE(obstacle.IsOnNavMesh());
    obstacle.SetEnabled(false);
    EXPECT_EQ(nav.ObstacleCount(), 0);
    EXPECT_FALSE(obstacle.IsOnNavMesh());
}

TEST_F(NavMeshObstacleTest, ShapesGiveTheirAvoidanceCircle) {
    GameObject& crate = engine.CreateGameObject("Crate");
    crate.transform().SetLocalScale({2, 3, 2});
    auto& obstacle = crate.AddComponent<NavMeshObstacle>();
    obstacle.radius = 0.5f;
    obstacle.height = 2;
    // The scale applies per axis: 0.5 * 2 gives the radius, and 2 * 3 gives the height.
    EXPECT_FLOAT_EQ(obstacle.AvoidanceRadius(), 1.0f);
    EXPECT_FLOAT_EQ(obstacle.AvoidanceHeight(), 6.0f);
    obstacle.shape = NavMeshObstacleShape::Box;
    obstacle.size = {2, 1, 2};
    // The box measures 4 by 3 by 4 after scaling. Its circle must enclose the corners, so the
    // radius is half the diagonal of the base, sqrt(2 * 2 + 2 * 2), and not half a side.
    EXPECT_FLOAT_EQ(obstacle.AvoidanceRadius(), std::sqrt(8.0f));
    EXPECT_FLOAT_EQ(obstacle.AvoidanceHeight(), 3.0f);
}

}  // namespace
}  // namespace hc
