/*
 * Checks the static NavMesh queries, which look up points and paths without any agent. Each
 * fixture test bakes its geometry first and then asks through NavMesh, which finds the baked mesh
 * by itself. Failure is part of the contract: the calls return false and mark their output as
 * well, so both are checked together.
 */
#include <gtest/gtest.h>

#include "NavFixture.h"
#include "platform/nav/NavMesh.h"

namespace hc {
namespace {

using test::AddGround;
using test::Near;

class NavMeshQueryTest : public test::NavFixture {};

TEST_F(NavMeshQueryTest, SamplingFindsTheNearestPointWithinTheRadiusOnly) {
    ASSERT_TRUE(nav.Bake(Square()));
    // The walkable square ends the baked clearance inside the ground's edge at x = 20.
    const float edge = 20 - Clearance();
    struct Case {
        const char* name;
        Vector3 source;
        float radius;
        bool found;
        Vector3 expected;
    };
    // The source at x = 23 is 3 past the ground's edge and a little further from the walkable
    // area, so a radius of 5 reaches it and 2.5 does not. Height counts like any other direction:
    // 50 above is too far for 10, while 150 is within 200.
    const Case cases[] = {
        {"on the mesh", {2, 0, 3}, 1, true, {2, 0, 3}},
        {"above the mesh", {2, 1.5f, 3}, 2, true, {2, 0, 3}},
        {"outside, within reach", {23, 0, 4}, 5, true, {edge, 0, 4}},
        {"outside, beyond reach", {23, 0, 4}, 2.5f, false, {}},
        {"high above, beyond reach", {0, 50, 0}, 10, false, {}},
        {"high above, wide radius", {-3, 150, 6}, 200, true, {-3, 0, 6}},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        const bool found = NavMesh::SamplePosition(c.source, hit, c.radius, 1);
        ASSERT_EQ(found, c.found) << c.name;
        EXPECT_EQ(hit.hit, c.found) << c.name;
        if (!found) continue;
        EXPECT_TRUE(Near(hit.position, c.expected, 0.15f)) << c.name;
        // The distance is the full one in space: a source 1.5 above the mesh yields 1.5, not 0.
        EXPECT_NEAR(hit.distance, Vec::Distance(c.source, hit.position), 1e-4f) << c.name;
        EXPECT_LE(hit.distance, c.radius) << c.name;
        EXPECT_EQ(hit.mask, 1) << c.name;
    }
}

TEST(NavMeshQueryWithoutServiceTest, NothingIsFound) {
    // An engine on its own, with no navigation service added. The static calls must report failure
    // here rather than rely on one.
    Engine bare;
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10, NavMesh::AllAreas));
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, NavMesh::AllAreas, path));
}

TEST_F(NavMeshQueryTest, PathsGoAroundWallsAndEndShortOfUnreachableGoals) {
    NavBakeGeometry g = SquareWithWall();
    AddGround(g, 30, 40, -5, 5);  // an island nobody can walk to
    ASSERT_TRUE(nav.Bake(g));

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // Start, at least one bend and goal. Two corners would mean a straight line through the wall.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_TRUE(Near(path.corners.front(), {-5, 0, 0}, 0.05f));
    EXPECT_TRUE(Near(path.corners.back(), {5, 0, 0}, 0.05f));
    // Skips the first and last corner, which are the end points at z = 0. The bends between them
    // must lie beyond the wall's ends at z = 8 or -8.
    for (size_t i = 1; i + 1 < path.corners.size(); ++i) {
        EXPECT_GE(std::abs(path.corners[i].z), 8.0f) << test::Show(path.corners[i]);
    }

    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {35, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    EXPECT_LT(path.corners.back().x, 20.0f);

    // The start is far off the mesh. The path object still holds corners from the call before, so
    // a failed query has to clear them.
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 60}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
}

}  // namespace
}  // namespace hc
