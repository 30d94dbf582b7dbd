/*
 * Collects the navigation debug drawing for a small scene with a wall, one agent under way and one
 * obstacle, then checks the point lists. A frame is stepped after setup and before collecting.
 * Edges and paths are flat lists in which two points in a row form one segment.
 */
#include <gtest/gtest.h>

#include "NavFixture.h"
#include "platform/nav/NavMeshObstacle.h"

namespace hc {
namespace {

using test::Near;

class NavDebugDrawTest : public test::NavFixture {};

TEST_F(NavDebugDrawTest, ListsPolygonOutlinesAgentPathsAndObstacles) {
    ASSERT_TRUE(nav.Bake(SquareWithWall()));
    NavMeshAgent& agent = MakeAgent({-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    GameObject& player = engine.CreateGameObject("Player");
    player.transform().SetPosition({10, 0, 10});
    player.AddComponent<NavMeshObstacle>();
    engine.RunFrame(test::kFrame);

    NavDebugDraw draw;
    nav.CollectDebugDraw(draw);
    ASSERT_FALSE(draw.polygonEdges.empty());
    ASSERT_FALSE(draw.boundaryEdges.empty());
    EXPECT_EQ(draw.polygonEdges.size() % 2, 0u);
    EXPECT_EQ(draw.boundaryEdges.size() % 2, 0u);
    for (const auto* list : {&draw.polygonEdges, &draw.boundaryEdges}) {
        for (const Vector3& p : *list) {
            ASSERT_LE(std::max(std::abs(p.x), std::abs(p.z)), 20.0f) << test::Show(p);
            // The lines are expected about 0.05 above the ground at y = 0.
            ASSERT_NEAR(p.y, 0.05f, 0.1f);
        }
    }
    // The wall's outline is part of the boundary.
    bool wallEdge = false;
    // The wall's faces are at x = -0.5 and 0.5, so an outline near 0.9 includes the clearance kept
    // around it.
    for (const Vector3& p : draw.boundaryEdges) wallEdge |= std::abs(std::abs(p.x) - 0.9f) < 0.15f;
    EXPECT_TRUE(wallEdge);

    ASSERT_GE(draw.agentPaths.size(), 4u);  // at least two segments round the wall
    EXPECT_EQ(draw.agentPaths.size() % 2, 0u);
    EXPECT_TRUE(Near(draw.agentPaths.front(), agent.transform().Position() + Vector3{0, 0.05f, 0}, 0.05f));
    EXPECT_TRUE(Near(draw.agentPaths.back(), {5, 0.05f, 0}, 0.05f));
    EXPECT_EQ(draw.obstacles.size(), 24u);
    for (const Vector3& p : draw.obstacles) EXPECT_NEAR(test::Flat(p, {10, 0, 10}), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace hc
