/*
 * Bakes hand-made box geometry and checks the mesh through position sampling: where the surface
 * lies, how far it keeps from walls, which slopes and areas it accepts, and what a failed bake
 * leaves behind. Most tests hand their geometry straight to the bake. The last one goes through a
 * geometry source and a scene load instead, then lets agents join the finished mesh.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "NavFixture.h"
#include "platform/nav/NavMesh.h"

namespace hc {
namespace {

using test::AddBlock;
using test::AddGround;
using test::Near;

class NavBakeTest : public test::NavFixture {};

TEST_F(NavBakeTest, GroundBakesIntoTilesAgentsStandOn) {
    ASSERT_TRUE(nav.Bake(Square()));
    EXPECT_TRUE(nav.HasNavMesh());
    // 40 / 16 = 2.5 tiles per side, rounded up to 3, gives 3 x 3 tiles.
    EXPECT_EQ(nav.TileCount(), 9);  // 40 units in 16-unit tiles
    EXPECT_GT(nav.PolygonCount(), 0);
    EXPECT_GT(nav.LastBakeMilliseconds(), 0.0);
    NavMeshHit hit;
    ASSERT_TRUE(nav.SamplePosition({3, 0.5f, -7}, hit, 1, 1));
    // The surface sits on the ground top, not a voxel above it.
    EXPECT_TRUE(Near(hit.position, {3, 0, -7}, 0.05f));
}

TEST_F(NavBakeTest, NothingWalkableLeavesNoMesh) {
    ASSERT_TRUE(nav.Bake(Square()));
    NavBakeGeometry onlyObstacles;
    AddBlock(onlyObstacles, {0, 1, 0}, {5, 1, 5});
    // The failed bake must also drop the mesh from the successful one before it, so that even a
    // search radius of 100 finds nothing.
    EXPECT_FALSE(nav.Bake(onlyObstacles));
    EXPECT_FALSE(nav.HasNavMesh());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 100, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
}

TEST_F(NavBakeTest, BuildingsAreSolidAndTheirRoofsUnwalkable) {
    NavBakeGeometry g = Square();
    AddBlock(g, {0, 5, 0}, {4, 5, 4});
    ASSERT_TRUE(nav.Bake(g));
    const float clearance = 4 + Clearance();
    struct Case {
        const char* name;
        Vector3 source;
        float radius;
    };
    // The roof case needs the larger radius: the ground is 10.2 units below its source, out of
    // reach of a radius of 10. A hit at y = 0 shows that neither the roof nor the floor inside the
    // building carries mesh.
    for (const Case& c : {Case{"roof", {0, 10.2f, 0}, 30}, Case{"inside", {0, 0, 0}, 10},
                          Case{"inside near a wall", {3, 1, 0}, 10}}) {
        NavMeshHit hit;
        ASSERT_TRUE(nav.SamplePosition(c.source, hit, c.radius, NavMesh::AllAreas)) << c.name;
        EXPECT_NEAR(hit.position.y, 0, 0.05f) << c.name;
        // The larger of the two offsets gives the distance to the building's square outline
        // whichever side the nearest point falls on.
        const float out = std::max(std::abs(hit.position.x), std::abs(hit.position.z));
        EXPECT_NEAR(out, clearance, 0.15f) << c.name;
    }
}

TEST_F(NavBakeTest, AgentRadiusSetsTheClearanceFromWalls) {
    for (float radius : {0.4f, 1.0f}) {
        nav.bakeSettings.agentRadius = radius;
        NavBakeGeometry g = Square();
        AddBlock(g, {0, 5, 0}, {4, 5, 4});
        ASSERT_TRUE(nav.Bake(g));
        NavMeshHit hit;
        // This point is just outside the wall face at x = 4 but within the clearance, so the
        // nearest hit is the edge of the walkable ground.
        ASSERT_TRUE(nav.SamplePosition({4.01f, 0, 1}, hit, 5, NavMesh::AllAreas));
        // Whole cells of clearance, give or take the outline's simplification.
        EXPECT_NEAR(hit.position.x, 4 + Clearance(), 0.3f) << radius;
        EXPECT_GT(hit.position.x, 4 + radius - 0.1f) << radius;
    }
}

TEST_F(NavBakeTest, SlopeLimitDecidesWhichRampsAreWalkable) {
    struct Case {
        float degrees;
        bool walkable;
    };
    for (const Case& c : {Case{30, true}, Case{60, false}}) {
        NavBakeGeometry g = Square();
        // A thin ramp plate whose top surface climbs along +x away from the square.
        const Quaternion tilt = Rot::Euler(0, 0, c.degrees);
        const Vector3 halfExtents{6, 0.1f, 3};
        // The box centre lies 6 along the slope and 0.1 below it, half the plate's length and
        // thickness, so the top surface starts exactly at (20, 0, 0).
        const Vector3 center = Vector3{20, 0, 0} + Rot::Rotate(tilt, Vector3{6, -0.1f, 0});
        g.AddBox(center, halfExtents, tilt, 1);
        ASSERT_TRUE(nav.Bake(g));
        // The middle of the top surface: at 30 degrees it is about (25.2, 3, 0), too high for the
        // 0.5 search to find the flat ground instead.
        const Vector3 onRamp = Vector3{20, 0, 0} + Rot::Rotate(tilt, Vector3{6, 0, 0});
        NavMeshHit hit;
        const bool found = nav.SamplePosition(onRamp, hit, 0.5f, NavMesh::AllAreas);
        EXPECT_EQ(found, c.walkable) << c.degrees;
    }
}

TEST_F(NavBakeTest, AreasAnswerToTheirMaskBits) {
    NavBakeGeometry g;
    AddGround(g, -20, 0, -10, 10, 1);
    AddGround(g, 0, 20, -10, 10, 2);
    ASSERT_TRUE(nav.Bake(g));
    struct Case {
        int mask;
        bool found;
        float x;
        int hitMask;
    };
    const Vector3 source{5, 0, 0};
    // The source stands in area 2, which starts at x = 0. Mask 1 has to skip that ground and
    // return the border 5 units away, while a mask of 0 matches no area. The hit reports the bit
    // of the area it landed in, not the mask that was asked for.
    for (const Case& c : {Case{1, true, 0, 1}, Case{NavMesh::AreaMask(2), true, 5, 2},
                          Case{NavMesh::AllAreas, true, 5, 2}, Case{0, false, 0, 0}}) {
        NavMeshHit hit;
        EXPECT_EQ(nav.SamplePosition(source, hit, 10, c.mask), c.found) << c.mask;
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.x, 0.3f) << c.mask;
        EXPECT_EQ(hit.mask, c.hitMask) << c.mask;
    }
    EXPECT_EQ(NavMesh::AreaMask(1), 1);
    // Area n uses bit n - 1, so area 3 gives 1 << 2 = 4.
    EXPECT_EQ(NavMesh::AreaMask(3), 4);
}

// A scene load bakes from the geometry sources, and copies created at sampled points join the mesh.
class SquareSource : public NavGeometrySource {
  public:
    void Collect(Engine&, NavBakeGeometry& out) override { AddGround(out, -20, 20, -20, 20); }
};

TEST_F(NavBakeTest, SceneLoadBakesAndCopiesJoinWhereTheyAreCreated) {
    nav.AddGeometrySource(std::make_unique<SquareSource>());
    const TemplateRef walker = MakeTemplate("Walker", [](Engine& e) -> GameObject& {
        GameObject& object = e.CreateGameObject("Walker");
        object.AddComponent<NavMeshAgent>();
        return object;
    });
    NavMeshAgent* placed = nullptr;
    engine.RegisterScene("Town", [&](Engine& e) {
        GameObject& object = e.CreateGameObject("Local");
        object.transform().SetPosition({5, 0, 5});
        placed = &object.AddComponent<NavMeshAgent>();
    });
    engine.LoadScene("Town");
    engine.RunFrame(test::kFrame);
    ASSERT_TRUE(nav.HasNavMesh());
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(placed->IsOnNavMesh());

    NavMeshHit hit;
    // Sampling from 40 units up lands on the ground straight below, at about (-7, 0, 3), so the
    // destination at z = 10 is 7 units away.
    ASSERT_TRUE(NavMesh::SamplePosition({-7, 40, 3}, hit, 200, NavMesh::AllAreas));
    GameObject& copy = engine.Instantiate(*walker, hit.position, kIdentity);
    auto* agent = copy.GetComponent<NavMeshAgent>();
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(Near(copy.transform().Position(), hit.position, 1e-3f));
    EXPECT_TRUE(agent->SetDestination({-7, 0, 10}));
    EXPECT_NEAR(agent->RemainingDistance(), 7, 0.1f);
}

}  // namespace
}  // namespace hc
