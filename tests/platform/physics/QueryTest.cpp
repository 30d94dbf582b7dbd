// Ray casts, sphere overlaps and bounds.
#include <random>
#include <string>

#include "PhysicsFixture.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace hc::test {
namespace {

class Queries : public PhysicsFixture {
  protected:
    // Boxes in a row along +z at z = 5 (layer 0), 10 (layer 8), 15 (trigger, layer 3), 20 (Ignore Raycast).
    void SetUp() override {
        Box(Object("Near", {0, 0, 5}));
        GameObject& mid = Object("Mid", {0, 0, 10});
        mid.layer = 8;
        Box(mid);
        GameObject& zone = Object("Zone", {0, 0, 15});
        zone.layer = 3;
        Box(zone, {1, 1, 1}, true);
        GameObject& hidden = Object("Hidden", {0, 0, 20});
        hidden.layer = Physics::kIgnoreRaycastLayer;
        Box(hidden);
    }
    // Turns a miss into the name "none", so a table row can state hit or miss as one string.
    std::string FirstHit(float maxDistance, int mask,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
        RaycastHit hit;
        if (!Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, maxDistance, mask, q)) return "none";
        return hit.collider->gameObject().name;
    }
};

TEST_F(Queries, RaycastHonoursDistanceMasksAndTriggers) {
    struct Case {
        float maxDistance;
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;
    };
    // Leaves just Zone, a trigger, and Hidden behind it, so the name returned tells whether
    // triggers counted.
    const int far = (1 << 3) | (1 << Physics::kIgnoreRaycastLayer);
    // Reaches 4.4 and 4.6 straddle Near's face at 4.5. Masking far with the default layers removes
    // Hidden, and Zone does not count as a trigger under the global setting, so nothing is left.
    const Case cases[] = {
        {Physics::kInfinity, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Near"},
        {4.4f, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "none"},
        {4.6f, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Near"},
        {Physics::kInfinity, 0, QueryTriggerInteraction::UseGlobal, "none"},
        {Physics::kInfinity, 1 << 8, QueryTriggerInteraction::UseGlobal, "Mid"},
        {Physics::kInfinity, far, QueryTriggerInteraction::UseGlobal, "Hidden"},
        {Physics::kInfinity, far & Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal,
         "none"},
        {Physics::kInfinity, far, QueryTriggerInteraction::Collide, "Zone"},
        {Physics::kInfinity, far, QueryTriggerInteraction::Ignore, "Hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.maxDistance << " mask " << c.mask);
        EXPECT_EQ(FirstHit(c.maxDistance, c.mask, c.triggers), c.expected);
    }
    // UseGlobal defers to this flag: the same ray and mask gave Hidden in the table above.
    Physics::queriesHitTriggers = true;
    EXPECT_EQ(FirstHit(Physics::kInfinity, far), "Zone");
}

// The crate is 2 wide around x = 3, so its near face is at x = 2 with the normal pointing back
// along -x. Distance is in world units: measured in lengths of the given direction it would be 1
// instead of 2.
TEST_F(Queries, HitRecordCarriesPointNormalDistanceAndBody) {
    GameObject& crate = Object("Crate", {3, 0, 0});
    Box(crate, {2, 2, 2});
    Rigidbody& rb = Body(crate, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit));  // not unit length on purpose
    EXPECT_EQ(hit.collider->gameObject().name, "Crate");
    EXPECT_NEAR(hit.distance, 2, 1e-4f);
    EXPECT_NEAR(hit.point.x, 2, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_EQ(hit.transform, &crate.transform());
    // A zero direction has no line to follow and counts as a miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(Queries, RaycastAllListsEveryHitNearestFirst) {
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, Physics::kAllLayers,
                                    QueryTriggerInteraction::Collide);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Mid", "Zone", "Hidden"}));
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-4f);
    // Within 12 lie the faces at 4.5 and 9.5; Zone's starts at 14.5.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 12).size(), 2u);
}

TEST_F(Queries, RaysHitEveryShapeKindExactly) {
    GameObject& ball = Object("Ball", {0, 10, 0});
    Sphere(ball, 1);
    GameObject& pill = Object("Pill", {5, 10, 0});
    auto& capsule = pill.AddComponent<CapsuleCollider>();
    capsule.direction = 2;  // lying along z
    capsule.radius = 0.5f;
    capsule.height = 4;
    GameObject& ramp = Object("Ramp", {10, 10, 0});
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    // Both triangles are wound so that the cross product of their edges points up, towards the
    // falling rays.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    ramp.AddComponent<MeshCollider>().mesh = mesh;
    // Stretches the square from 1 to 3 either side of x = 10. The ray at x = 12.5 is 2.5 from the
    // centre, so it would miss the unscaled mesh.
    ramp.transform().SetLocalScale({3, 1, 3});
    struct Case {
        Vector3 from;
        float distance;
        const char* name;
    };
    const Case cases[] = {
        {{0, 20, 0}, 9, "Ball"},
        {{5, 20, 1.0f}, 9.5f, "Pill"},                                             // the cylinder part
        {{5, 20, 1.75f}, 10.0f - std::sqrt(0.5f * 0.5f - 0.25f * 0.25f), "Pill"},  // a cap
        {{12.5f, 20, 2.5f}, 10, "Ramp"},                                           // scaled mesh
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.from, {0, -1, 0}, hit));
        EXPECT_EQ(hit.collider->gameObject().name, c.name);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    }
}

// The closest hit (colliders passed over are filtered during the walk) agrees with the full list of
// hits, over static and moving objects of every shape kind, triggers, masks and skipped colliders.
TEST_F(Queries, ClosestHitIsTheFirstOfAllHitsInAClutteredTown) {
    // The fixed seed gives the same town and rays on each run of a build, so a failing ray index
    // can be reproduced.
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    Ground();
    for (int i = 0; i < 150; ++i) {
        GameObject& o =
            Object("Static" + std::to_string(i), {uniform(-40, 40), uniform(0, 6), uniform(-40, 40)});
        o.transform().SetRotation(Rot::Euler(0, uniform(0, 90), 0));
        // One object in five goes to layer 8, which the rays with mask 1 must pass through.
        o.layer = i % 5 == 0 ? 8 : 0;
        switch (i % 3) {
            case 0:
                Box(o, {uniform(0.5f, 6), uniform(0.5f, 8), uniform(0.5f, 6)}, i % 7 == 0);
                break;
            case 1:
                Sphere(o, uniform(0.3f, 2), i % 7 == 0);
                break;
            default:
                o.AddComponent<CapsuleCollider>().height = uniform(1, 4);
                break;
        }
        o.transform().SetStatic(true);
    }
    for (int i = 0; i < 40; ++i) {
        GameObject& o =
            Object("Moving" + std::to_string(i), {uniform(-30, 30), uniform(2, 10), uniform(-30, 30)});
        Box(o, {uniform(0.5f, 2), uniform(0.5f, 2), uniform(0.5f, 2)});
        Body(o);
    }
    Step(30);  // the bodies fall and settle among the rest

    struct SkipNamed : RaySkip {
        // Passes over one numbered object in ten, such as Static3 or Moving13.
        bool Skips(const Collider& c) const override { return c.gameObject().name.ends_with("3"); }
    } skipNamed;
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        const Vector3 from{uniform(-45, 45), uniform(0.2f, 12), uniform(-45, 45)};
        const Vector3 dir = glm::normalize(Vector3{uniform(-1, 1), uniform(-0.6f, 0.3f), uniform(-1, 1)});
        // Reach, mask and skipping vary with i modulo 4, 3 and 5, which share no factor, so their
        // combinations all occur within 60 rays. The trigger choice follows i modulo 2, so
        // unlimited rays are the ones that ignore triggers.
        const float reach = i % 4 == 0 ? Physics::kInfinity : uniform(2, 60);
        const int mask = i % 3 == 0 ? 1 : Physics::kDefaultRaycastLayers;
        const auto triggers = i % 2 ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
        const bool skip = i % 5 == 0;
        const Collider* expected = nullptr;
        float expectedDistance = 0;
        // RaycastAll lists hits nearest first, so the first one not skipped is the reference
        // answer.
        for (const RaycastHit& h : Physics::RaycastAll(from, dir, reach, mask, triggers)) {
            if (skip && skipNamed.Skips(*h.collider)) continue;
            expected = h.collider;
            expectedDistance = h.distance;
            break;
        }
        RaycastHit hit;
        const bool found = skip ? Physics::Raycast(from, dir, hit, reach, mask, triggers, skipNamed)
                                : Physics::Raycast(from, dir, hit, reach, mask, triggers);
        SCOPED_TRACE(i);
        ASSERT_EQ(found, expected != nullptr);
        if (!found) continue;
        ++hits;
        EXPECT_EQ(hit.collider, expected);
        EXPECT_NEAR(hit.distance, expectedDistance, 1e-4f);
    }
    // Rays that miss on both sides agree too, so without this bound an empty town could pass.
    EXPECT_GT(hits, 150);  // most rays meet something, so the walk is put to work
}

// The roof is centred 2 above the car's origin and 1 tall, so its top is at 2.5 and a ray from y =
// 10 travels 7.5. It has no body of its own; the hit reports the parent's.
TEST_F(Queries, ChildColliderOfABodyIsHitAsItself) {
    GameObject& car = Object("Car", {0, 0, -10});
    Box(car, {2, 1, 4});
    Rigidbody& rb = Body(car, true);
    GameObject& roof = engine.CreateGameObject("Roof", &car.transform());
    roof.transform().SetLocalPosition({0, 2, 0});
    roof.layer = 8;
    Box(roof);
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, -10}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Roof");
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    // Mask 1 admits layer 0 alone, so the ray passes the roof on layer 8 and reaches the car
    // below.
    ASSERT_TRUE(Physics::Raycast({0, 10, -10}, {0, -1, 0}, hit, 100, 1));
    EXPECT_EQ(hit.collider->gameObject().name, "Car");
}

// The vectors are compared whole, so a collider listed twice or in another order fails too. From z
// = 12.5 the nearest faces of Mid and Zone, at 10.5 and 14.5, are both 2 away: radius 3 reaches
// them and 1.9 does not.
TEST_F(Queries, OverlapSphereFindsEachColliderOnceTriggersIncluded) {
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name);
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 12.5f}, 3)), (V{"Mid", "Zone"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 12.5f}, 1.9f)), V{});  // just short of both faces
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 12.5f}, 3, 1 << 8)), V{"Mid"});
    EXPECT_EQ(
        names(Physics::OverlapSphere({0, 0, 12.5f}, 3, Physics::kAllLayers, QueryTriggerInteraction::Ignore)),
        V{"Mid"});
    // Hidden is found without passing a mask, so the default here, unlike that of Raycast,
    // includes the Ignore Raycast layer.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 100)), (V{"Near", "Mid", "Zone", "Hidden"}));
    // Box corner: the sphere reaches the box's bounds but not the box.
    EXPECT_EQ(names(Physics::OverlapSphere({0.9f, 0.9f, 5.9f}, 0.6f)), V{});
    // Near's corner is at (0.5, 0.5, 5.5), 0.4 away on each axis, which makes about 0.69: beyond
    // 0.6 but within 0.8.
    EXPECT_EQ(names(Physics::OverlapSphere({0.9f, 0.9f, 5.9f}, 0.8f)), V{"Near"});
    // The small sphere lies wholly inside the box and touches no face, yet counts as overlapping.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 5}, 0.1f));
}

// The box's centre offset lifts the bounds from y = 2 to 3. Scale doubles the local x size to 2
// before the quarter turn swaps x and z, so the world x range is 1 - 2 to 1 + 2, and x = 2.9 is
// inside while 3.1 is not.
TEST_F(Queries, WorldBoundsFollowTransformAndScale) {
    GameObject& o = Object("Post", {1, 2, 3});
    auto& box = Box(o, {1, 2, 4});
    box.center = {0, 1, 0};
    o.transform().SetLocalScale({2, 1, 1});
    o.transform().SetLocalEulerAngles({0, 90, 0});
    Bounds b = box.WorldBounds();
    EXPECT_NEAR(b.center.y, 3, 1e-4f);
    EXPECT_NEAR(b.extents.x, 2, 1e-4f);  // the 4 long z side now along x
    EXPECT_NEAR(b.extents.y, 1, 1e-4f);
    EXPECT_NEAR(b.extents.z, 1, 1e-4f);
    EXPECT_TRUE(b.Contains({2.9f, 3, 3}));
    EXPECT_FALSE(b.Contains({3.1f, 3, 3}));
    // The limits themselves belong to the bounds.
    EXPECT_TRUE(b.Contains(b.Max()));
}

}  // namespace
}  // namespace hc::test
