/*
 * Builds scenes out of colliders, bakes them through ColliderGeometrySource and probes the
 * resulting mesh at chosen points. The first test goes through scene loading and a frame, the
 * second calls the bake directly and also asks the source how it classifies single colliders. Both
 * rely on the same probe, so a point counts as walkable when the mesh passes right under it, not
 * merely somewhere near.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "NavFixture.h"
#include "platform/nav/ColliderGeometrySource.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace hc {
namespace {

using test::Near;

// Returns the collider, not the object, so that callers can go on to set its trigger flag, enabled
// state or scale, or reach the object through it.
BoxCollider& Box(Engine& e, const char* name, Vector3 at, Vector3 size, Transform* parent = nullptr) {
    GameObject& object = e.CreateGameObject(name, parent);
    object.transform().SetPosition(at);
    auto& box = object.AddComponent<BoxCollider>();
    box.size = size;
    return box;
}

class ColliderBakeTest : public test::NavFixture {
  protected:
    // The base fixture clears the geometry sources first, which leaves this one as the sole input
    // to the bake.
    ColliderBakeTest() { nav.AddGeometrySource(std::make_unique<ColliderGeometrySource>()); }

    // Found within 0.5 units of `p`, and standing on the height of `p`.
    bool WalkableAt(Vector3 p, int mask = NavMesh::AllAreas) {
        // The 0.5 search can return the edge of the mesh beside an obstacle, so the hit must also
        // lie within 0.15 in height and 0.05 horizontally of the point asked for.
        NavMeshHit hit;
        return NavMesh::SamplePosition(p, hit, 0.5f, mask) && std::abs(hit.position.y - p.y) < 0.15f &&
               test::Flat(hit.position, p) < 0.05f;
    }
};

TEST_F(ColliderBakeTest, SceneLoadBakesWalkableGroundAroundStaticObstacles) {
    engine.RegisterScene("Harbour", [](Engine& e) {
        GameObject& street = e.CreateGameObject("Street");
        street.AddComponent<NavMeshArea>();
        auto& ground = street.AddComponent<BoxCollider>();
        // A box 1 high centred at y = -0.5 puts the walking surface at y = 0.
        ground.center = {0, -0.5f, 0};
        ground.size = {40, 1, 40};
        // A plaza one step up, walkable through its parent's marker; a pier in area 2.
        Box(e, "Plaza", {-12, 0.15f, 12}, {6, 0.3f, 6}, &street.transform());
        // Spans x = 20 to 40 with its top at y = 0, so it continues the street from its edge at x
        // = 20.
        BoxCollider& pier = Box(e, "Pier", {30, -0.5f, 0}, {20, 1, 4});
        pier.gameObject().AddComponent<NavMeshArea>().area = 2;
        // A scaled building: 8 x 10 x 8 once its scale applies.
        BoxCollider& building = Box(e, "Building", {0, 5, 0}, {4, 10, 4});
        building.transform().SetLocalScale({2, 1, 2});
        // Left out: triggers, dynamic bodies, disabled colliders. A kinematic body is an obstacle.
        Box(e, "Trigger", {10, 1, 10}, {3, 2, 3}).isTrigger = true;
        Box(e, "Crate", {-10, 0.5f, -10}, {3, 1, 3}).gameObject().AddComponent<Rigidbody>();
        Box(e, "Gate", {10, 1, -10}, {3, 2, 3}).SetEnabled(false);
        BoxCollider& lift = Box(e, "Lift", {-10, 1, 0}, {3, 2, 3});
        lift.gameObject().AddComponent<Rigidbody>().isKinematic = true;
        // A mesh obstacle: a wedge-shaped kiosk.
        GameObject& kiosk = e.CreateGameObject("Kiosk");
        kiosk.transform().SetPosition({10, 0, 0});
        auto mesh = std::make_shared<TriangleMesh>();
        mesh->vertices = {{-1.5f, 0, -1.5f}, {1.5f, 0, -1.5f}, {0, 0, 1.5f}, {0, 3, 0}};
        // Three side faces meet at the apex, vertex 3, and the last triangle closes the base.
        mesh->indices = {0, 1, 3, 1, 2, 3, 2, 0, 3, 0, 2, 1};
        kiosk.AddComponent<MeshCollider>().mesh = mesh;
    });
    engine.LoadScene("Harbour");
    engine.RunFrame(test::kFrame);
    ASSERT_TRUE(nav.HasNavMesh());

    EXPECT_TRUE(WalkableAt({15, 0, 15}));
    EXPECT_TRUE(WalkableAt({-12, 0.3f, 12}));
    EXPECT_TRUE(WalkableAt({30, 0, 0}, NavMesh::AreaMask(2)));
    EXPECT_FALSE(WalkableAt({30, 0, 0}, 1));
    EXPECT_FALSE(WalkableAt({0, 10, 0}));
    EXPECT_FALSE(WalkableAt({0, 0, 0}));
    EXPECT_FALSE(WalkableAt({3.8f, 0, 0}));  // inside the scaled footprint
    // The scale of 2 widens the building to x = -4 to 4, so 3.8 lies inside it, and 4.6 is far
    // enough out to clear the margin kept from walls.
    EXPECT_TRUE(WalkableAt({4.6f, 0, 0}));
    EXPECT_TRUE(WalkableAt({10, 0, 10}));
    EXPECT_TRUE(WalkableAt({-10, 0, -10}));
    EXPECT_TRUE(WalkableAt({10, 0, -10}));
    EXPECT_FALSE(WalkableAt({-10, 0, 0}));
    EXPECT_FALSE(WalkableAt({10, 0, 0}));
    EXPECT_FALSE(WalkableAt({10, 3, 0}));
}

TEST_F(ColliderBakeTest, MovingThingsAreLeftOutOfTheBake) {
    GameObject& ground = Box(engine, "Ground", {0, -0.5f, 0}, {20, 1, 20}).gameObject();
    ground.AddComponent<NavMeshArea>();
    GameObject& walker = engine.CreateGameObject("Walker");
    walker.AddComponent<CapsuleCollider>();
    walker.AddComponent<NavMeshAgent>();
    GameObject& player = Box(engine, "Player", {4, 1, 4}, {1, 2, 1}).gameObject();
    player.AddComponent<NavMeshObstacle>();
    GameObject& stall = Box(engine, "Stall", {-4, 1, -4}, {2, 2, 2}).gameObject();

    for (const auto& [object, included] : {std::pair{&ground, true}, std::pair{&walker, false},
                                           std::pair{&player, false}, std::pair{&stall, true}}) {
        auto* collider = object->GetComponent<Collider>();
        EXPECT_EQ(ColliderGeometrySource::IsBakeInput(*collider), included) << object->name;
    }
    EXPECT_EQ(ColliderGeometrySource::AreaOf(*ground.GetComponent<Collider>()), 1);
    // With no area marker the stall reports area 0, which makes it an obstacle, not ground.
    EXPECT_EQ(ColliderGeometrySource::AreaOf(*stall.GetComponent<Collider>()), 0);
    ASSERT_TRUE(nav.Bake());
    // The player's box stands here but is no bake input, so the ground under it stays walkable,
    // unlike under the stall.
    EXPECT_TRUE(WalkableAt({4, 0, 4}));
    EXPECT_FALSE(WalkableAt({-4, 0, -4}));
}

}  // namespace
}  // namespace hc
