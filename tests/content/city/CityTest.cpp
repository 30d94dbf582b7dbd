// The harbour city: reproducible from its seed, carrying what play needs, with a sound traffic
// network and connected walkable ground.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/city/CityBuilder.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityInfo.h"
#include "content/city/CityNavigation.h"
#include "content/city/CityProps.h"
#include "content/city/StruckProp.h"
#include "content/city/TrafficDebugView.h"
#include "platform/anim/AnimationService.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hc {
namespace {

// The layout tests examine the generated city as plain data, without an engine, while the
// BuiltCity tests instantiate the city template and compare the resulting objects with that data.
// This works because layout and template come from the same seed, so expected counts and positions
// are read from the layout instead of being written down here. TopColourAt and Luminance turn the
// ground meshes into colours that can be compared. The street prop test is the exception: it lays
// its own small street and places two props on it.
constexpr std::uint64_t kSeed = CityGenerator::kDefaultSeed;

// Counts the objects with the tag that also have a collider of the wanted kind. A tagged object
// with no collider, or with the other kind, is left out, so the exact counts below also prove that
// the colliders are right.
int CountTagged(Engine& engine, const char* tag, bool trigger) {
    int n = 0;
    for (GameObject* o : engine.FindGameObjectsWithTag(tag)) {
        auto* c = o->GetComponent<Collider>();
        // The conditional binds last, so this reads as (c && isTrigger == trigger) ? 1 : 0, and a
        // missing collider adds 0.
        n += c && c->isTrigger == trigger ? 1 : 0;
    }
    return n;
}

TEST(CityLayoutTest, SameSeedSameCityAnotherSeedAnotherCity) {
    // The city is generated twice on purpose: state left over from the first run would show up as
    // a different digest.
    const CityLayout a = CityGenerator::Generate(kSeed), b = CityGenerator::Generate(kSeed);
    EXPECT_EQ(a.Digest(), b.Digest());
    EXPECT_EQ(a.buildings.size(), b.buildings.size());
    const CityLayout other = CityGenerator::Generate(kSeed + 1);
    EXPECT_NE(a.Digest(), other.Digest());
}

TEST(CityLayoutTest, HoldsWhatPlayNeeds) {
    const CityLayout city = CityGenerator::Generate(kSeed);
    EXPECT_GE(city.gunShops.size(), 3u);
    EXPECT_GE(city.healthBags.size(), 3u);
    EXPECT_GE(city.CountParked(false), 20);
    EXPECT_GE(city.CountParked(true), 6);
    // Exactly two, because spawn points are used by index: 0 is the street and 1 the harbour.
    EXPECT_EQ(city.spawnPoints.size(), 2u);
    EXPECT_GT(city.pool.size.x, 1);
    EXPECT_GT(city.harbourWater.size.x, 100);
    EXPECT_GE(city.buildings.size(), 100u);
    EXPECT_GT(city.CountProps(CityLayout::PropKind::Lamp), 50);
    for (const CityLayout::Building& b : city.buildings) {
        EXPECT_GE(b.box.size.y, 7);
        EXPECT_LE(b.box.size.y, 65);
        // A negative index marks a building that belongs to no block. It must be skipped before
        // the index is used below.
        if (b.block < 0) continue;
        // Inside its block, clear of the streets.
        const CityLayout::Block& block = city.blocks[static_cast<size_t>(b.block)];
        // Box sizes are full lengths, so centre minus half the size is the face. With minX = 0 and
        // a pavement of 3, a building centred at 10 and 14 wide has its face at 3 and just passes.
        EXPECT_GE(b.box.center.x - b.box.size.x / 2, block.minX + city.pavementWidth);
        EXPECT_LE(b.box.center.x + b.box.size.x / 2, block.maxX - city.pavementWidth);
        EXPECT_GE(b.box.center.z - b.box.size.z / 2, block.minZ + city.pavementWidth);
        EXPECT_LE(b.box.center.z + b.box.size.z / 2, block.maxZ - city.pavementWidth);
    }
}

TEST(CityLayoutTest, TrafficNetworkLinksUp) {
    // If Generate returns by value, binding to its traffic data member keeps the whole temporary
    // layout alive for the test. That would no longer hold if traffic became a function returning
    // a reference.
    const TrafficNetwork& net = CityGenerator::Generate(kSeed).traffic;
    // Check returns a list of complaints. Comparing it with an empty list, rather than testing
    // empty(), prints the complaints on failure.
    EXPECT_EQ(net.Check(), std::vector<std::string>{});
    ASSERT_GT(net.nodes.size(), 300u);
    std::set<std::string> modes;
    for (const auto& p : net.paths) modes.insert(p.mode);
    EXPECT_EQ(modes, (std::set<std::string>{"OneWay", "TwoWay"}));
    int fourWay = 0, lit = 0;
    for (const auto& j : net.junctions) {
        EXPECT_GE(j.ways.size(), 2u);
        EXPECT_LE(j.ways.size(), 4u);
        fourWay += j.ways.size() == 4 ? 1 : 0;
        lit += j.lights ? 1 : 0;
        for (int w : j.ways) {
            // A way leaving along its path is that path's node "1"; one arriving is its last node.
            const auto& node = net.nodes[static_cast<size_t>(w)];
            // A junction set as the node's previous link means traffic comes out of the junction
            // into this node, so the way leaves.
            const bool leaves = node.previous.junction;
            EXPECT_EQ(node.name == "1", leaves) << j.name;
        }
    }
    EXPECT_GT(fourWay, 30);
    EXPECT_GT(lit, 5);
    // The checker does find a broken link.
    TrafficNetwork broken = net;
    // Only the copy is damaged. Index 5 exists because more than 300 nodes were asserted above.
    broken.nodes[5].next = {};
    EXPECT_FALSE(broken.Check().empty());
}

// Supplies the services the city is built on and the layout to compare it with. The engine is
// declared before the services, which are created from it.
class BuiltCity : public ::testing::Test {
  protected:
    Engine engine;
    PhysicsWorld& physics = engine.AddService<PhysicsWorld>();
    AnimationService& animation = engine.AddService<AnimationService>();
    // This must use the same seed as the Template calls in the tests, or the counts and positions
    // would describe another city.
    std::shared_ptr<const CityLayout> layout = CityBuilder::Layout(kSeed);

    ~BuiltCity() override { Physics::ResetSettings(); }
};

TEST_F(BuiltCity, CarriesTheTaggedObjectsPlayLooksFor) {
    engine.Instantiate(*CityBuilder::Template(kSeed));
    engine.RunFrame(1.0f / 60);
    GameObject* env = engine.Find("Env");
    ASSERT_NE(env, nullptr);
    ASSERT_NE(env->GetComponent<CityInfo>(), nullptr);
    EXPECT_EQ(env->GetComponent<CityInfo>()->layout->Digest(), layout->Digest());
    EXPECT_EQ(CountTagged(engine, "GunShopingPoint", true), static_cast<int>(layout->gunShops.size()));
    EXPECT_EQ(CountTagged(engine, "healthBag", true), static_cast<int>(layout->healthBags.size()));
    EXPECT_EQ(CountTagged(engine, "pool", true), 1);
    EXPECT_EQ(CountTagged(engine, "Water", false), 1);
    // Three solid objects carry the building tag in addition to those in the layout's building
    // list.
    EXPECT_EQ(CountTagged(engine, "building", false), static_cast<int>(layout->buildings.size()) + 3);
    EXPECT_EQ(static_cast<int>(engine.FindGameObjectsWithTag("Vehicle").size()),
              static_cast<int>(layout->parked.size()));
    // No spawning system runs in this test, so the only people present are those the city places
    // itself, one for each police post.
    EXPECT_EQ(engine.FindGameObjectsWithTag("Human").size(), layout->policePosts.size());
    // What never moves is marked so; what a vehicle can knock over is not.
    for (const char* tag : {"building", "street", "grass", "Water"}) {
        for (GameObject* o : engine.FindGameObjectsWithTag(tag)) {
            // Either condition is enough: an object with a rigid body is handled by physics, and
            // one without must be marked static.
            EXPECT_TRUE(o->GetComponent<Rigidbody>() || o->transform().IsStatic()) << tag << " " << o->name;
        }
    }
    for (StruckProp* prop : engine.FindObjectsOfType<StruckProp>())
        EXPECT_FALSE(prop->transform().IsStatic());
    // Without this, the loop above would pass on a city that has no such props at all.
    EXPECT_FALSE(engine.FindObjectsOfType<StruckProp>().empty());
    // The traffic network shows on request.
    auto* debug = env->GetComponent<TrafficDebugView>();
    ASSERT_NE(debug, nullptr);
    // The lines are looked up straight away, so Show must build them during the call and not wait
    // for the next frame.
    debug->Show(true);
    GameObject* lines = engine.Find("TrafficDebug");
    ASSERT_NE(lines, nullptr);
    EXPECT_GT(lines->GetComponent<MeshRenderer>()->mesh->triangleCount(), 1000);
    GameObject* route = engine.Find("Waypoints");
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->transform().ChildCount(), static_cast<int>(layout->waypoints.size()));
    // Parked vehicles settle on the street and stay upright.
    for (int i = 0; i < 120; ++i) engine.RunFrame(1.0f / 60);
    for (GameObject* v : engine.FindGameObjectsWithTag("Vehicle")) {
        EXPECT_LT(std::abs(v->transform().Position().y), 0.25f) << v->name;
        // A y above 0.95 tolerates a tilt of about 18 degrees.
        EXPECT_GT(v->transform().Up().y, 0.95f) << v->name;
    }
}

// The colour a player looking down sees at (x, z) on a renderer's mesh: that of the highest
// upward face over the point. Alpha 0 when no face covers it.
Color TopColourAt(const MeshRenderer& renderer, float x, float z) {
    const Mesh& mesh = *renderer.mesh;
    const Transform& t = renderer.transform();
    // Starts far below any ground, so the first face that covers the point is taken.
    float best = -1e9f;
    Color seen{0, 0, 0, 0};
    const auto& tri = mesh.triangles();
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        // Corners are moved into world space because x and z are world coordinates.
        const Vector3 a = t.TransformPoint(mesh.vertices()[tri[i]]);
        const Vector3 b = t.TransformPoint(mesh.vertices()[tri[i + 1]]);
        const Vector3 c = t.TransformPoint(mesh.vertices()[tri[i + 2]]);
        // The y part of this cross product equals d below apart from its sign. Skipping zero
        // therefore also prevents the divisions by d from dividing by zero.
        if (Vec::Cross(b - a, c - a).y == 0) continue;  // an upright face
        // Barycentric coordinates of (x, z) in the face's ground projection.
        const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        // For a = (0, 0), b = (4, 0), c = (0, 4) in (x, z) and the point (1, 1), d is 16, u is (-4
        // + 12) / 16 = 0.5 and v is 4 / 16 = 0.25, which leaves 0.25 for c.
        const float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        const float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        // All three weights must lie in 0 to 1. In the same face the point (3, 3) gives u = -8 /
        // 16 = -0.5 and is rejected, while points exactly on an edge count as inside.
        if (u < 0 || v < 0 || u + v > 1) continue;
        // The weights blend the corner heights: with corners at 0, 0 and 2, the point (1, 1) lies
        // at 0.25 * 2 = 0.5.
        const float y = u * a.y + v * b.y + (1 - u - v) * c.y;
        // The comparison is strict, so of two faces at equal height the earlier in the index list
        // wins.
        if (y > best) {
            best = y;
            // The first corner's colour stands for the whole face, with no blending between
            // corners.
            seen = mesh.colors()[tri[i]];
        }
    }
    return seen;
}

float Luminance(Color c) {
    // The weights add up to 1, so white gives 1 and black 0, and green counts most.
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

TEST_F(BuiltCity, GroundShowsAsphaltPavementPavingAndLawnThatReadApart) {
    engine.Instantiate(*CityBuilder::Template(kSeed));
    // Both arrays are indexed by the block kind's number, so they have room for values 0 to 3
    // only. A further kind needs larger arrays.
    Color kind[4] = {};
    bool seen[4] = {};
    for (const CityLayout::Block& b : layout->blocks) {
        const std::string name = "Block_" + std::to_string(b.column) + "_" + std::to_string(b.row);
        GameObject* block = engine.Find(name);
        ASSERT_NE(block, nullptr) << name;
        auto* look = block->GetComponentInChildren<MeshRenderer>();
        ASSERT_NE(look, nullptr) << name;
        // Two metres in from a corner: off the kerb, the paths, the paving joints and the buildings.
        const Color top = TopColourAt(*look, b.minX + 2, b.minZ + 2);
        const int k = static_cast<int>(b.kind);
        if (seen[k]) {
            // The first block of a kind sets the colour, and each later one must match it exactly.
            EXPECT_EQ(top, kind[k]) << name;
        }
        kind[k] = top;
        seen[k] = true;
    }
    using Kind = CityLayout::BlockKind;
    // All three kinds must have occurred, or the comparisons below would run on the zero colours
    // the array starts with.
    ASSERT_TRUE(seen[static_cast<int>(Kind::Park)] && seen[static_cast<int>(Kind::Plaza)] &&
                seen[static_cast<int>(Kind::Buildings)]);
    GameObject* groundMesh = engine.Find("GroundMesh");
    ASSERT_NE(groundMesh, nullptr);
    const CityLayout::Block& first = layout->blocks.front();
    // Two metres outside the block's low corner on both axes, which is on the road.
    const Color asphalt =
        TopColourAt(*groundMesh->GetComponent<MeshRenderer>(), first.minX - 2, first.minZ - 2);
    const Color lawn = kind[static_cast<int>(Kind::Park)], paving = kind[static_cast<int>(Kind::Plaza)],
                pavement = kind[static_cast<int>(Kind::Buildings)];
    // A lawn is green; paving is warmer than the grey pavement; the road clearly darker than both.
    EXPECT_GT(lawn.g, lawn.r + 0.1f);
    EXPECT_GT(lawn.g, lawn.b + 0.1f);
    // Warmth is measured as red minus blue, so paving must exceed the pavement's own difference by
    // 0.1, whatever their brightness.
    EXPECT_GT(paving.r - paving.b, pavement.r - pavement.b + 0.1f);
    EXPECT_GT(Luminance(pavement) - Luminance(asphalt), 0.2f);
    EXPECT_GT(Luminance(paving) - Luminance(asphalt), 0.2f);
    // Nothing glares in full sun.
    for (const Color& c : {asphalt, lawn, paving, pavement}) EXPECT_LT(Luminance(c), 0.6f);
}

TEST_F(BuiltCity, PoolIsABasinWhoseDrawnWaterIsItsVolume) {
    engine.Instantiate(*CityBuilder::Template(kSeed));
    engine.RunFrame(1.0f / 60);
    GameObject* pool = engine.FindWithTag("pool");
    ASSERT_NE(pool, nullptr);
    const Bounds volume = pool->GetComponent<BoxCollider>()->WorldBounds();
    EXPECT_LT(Vec::Distance(volume.center, layout->pool.center), 0.01f);
    // The water sits a little under the lawn; a ray from above meets the basin's floor under it.
    EXPECT_LT(volume.Max().y, layout->pavementHeight);
    RaycastHit hit;
    // The pool's own collider is a trigger and the expected hit is its bottom plane, so the ray
    // must pass through the water to reach the basin's floor.
    ASSERT_TRUE(Physics::Raycast(volume.center + Vector3{2, 5, 1}, Vec::kDown, hit, 20));
    EXPECT_NEAR(hit.point.y, volume.Min().y, 0.01f);
    // Every picture of the pool lies at the pool: its water is the volume itself.
    int drawn = 0;
    for (MeshRenderer* r : pool->GetComponentsInChildren<MeshRenderer>()) {
        const Bounds b = r->WorldBounds();
        // Only x and z are compared, because the pool's parts may lie at different heights.
        EXPECT_LT(std::abs(b.center.x - volume.center.x), 0.01f) << r->gameObject().name;
        EXPECT_LT(std::abs(b.center.z - volume.center.z), 0.01f) << r->gameObject().name;
        ++drawn;
    }
    EXPECT_GE(drawn, 2);
    GameObject* water = engine.Find("PoolWater");
    ASSERT_NE(water, nullptr);
    const Bounds shown = water->GetComponent<MeshRenderer>()->WorldBounds();
    EXPECT_LT(Vec::Distance(shown.center, volume.center), 0.01f);
    // Extents are half sizes, so the drawn water must be as deep as the volume, not just a sheet
    // on its surface.
    EXPECT_NEAR(shown.extents.y, volume.extents.y, 0.01f);
}

TEST_F(BuiltCity, StreetPropsFallOnlyWhenAVehicleHitsThem) {
    GameObject& street = engine.CreateGameObject("Street");
    street.transform().SetPosition({0, -0.5f, 0});
    street.AddComponent<BoxCollider>().size = {100, 1, 100};
    GameObject& lamp = CityProps::Prop(engine, nullptr, {CityLayout::PropKind::Lamp, {0, 0, 0}, 0});
    // The bin stands 6 along z from the lamp. The rams are 4 long in z and so cover -2 to 2 and 4
    // to 8, and neither touches the other's prop.
    GameObject& bin = CityProps::Prop(engine, nullptr, {CityLayout::PropKind::Bin, {0, 0, 6}, 0});
    // Makes a 1200 kg box that slides along +x. The two calls differ only in tag and lane, so the
    // tag alone must decide which prop comes loose.
    auto ram = [&](const char* tag, Vector3 from) -> GameObject& {
        GameObject& o = engine.CreateGameObject(tag);
        o.tag = tag;
        o.transform().SetPosition(from);
        o.AddComponent<BoxCollider>().size = {1.8f, 1.2f, 4};
        auto& body = o.AddComponent<Rigidbody>();
        body.mass = 1200;
        // The front face starts at x = -6 + 0.9 = -5.1. At 8 per second it reaches the prop in
        // about 0.64 s, well within the 1.5 s simulated below.
        body.velocity = {8, 0, 0};
        return o;
    };
    ram("Vehicle", {-6, 0.7f, 0});
    ram("Untagged", {-6, 0.7f, 6});
    for (int i = 0; i < 90; ++i) engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(lamp.GetComponent<StruckProp>()->IsLoose());
    EXPECT_FALSE(lamp.GetComponent<Rigidbody>()->isKinematic);
    EXPECT_LT(lamp.transform().Up().y, 0.9f);  // knocked over
    EXPECT_FALSE(bin.GetComponent<StruckProp>()->IsLoose());
    EXPECT_TRUE(bin.GetComponent<Rigidbody>()->isKinematic);
}

TEST_F(BuiltCity, ItsWalkableGroundIsConnected) {
    // The service has to be present before the frame in which the city bakes its navigation.
    auto& nav = engine.AddService<NavigationService>();
    engine.Instantiate(*CityBuilder::Template(kSeed));
    engine.RunFrame(1.0f / 60);  // the city's navigation bakes at its start
    auto* cityNav = engine.FindObjectOfType<CityNavigation>();
    ASSERT_NE(cityNav, nullptr);
    ASSERT_TRUE(cityNav->baked);
    ASSERT_TRUE(nav.HasNavMesh());
    // From the street spawn to the harbour spawn, to a pier's end and into the park.
    const Vector3 from = layout->spawnPoints[0].position;
    const CityLayout::Box& pier = layout->piers.front();
    // The z offsets of 3 put one target just short of the pier's end and the other just beyond the
    // pool's edge, where there is ground to stand on.
    const Vector3 targets[] = {layout->spawnPoints[1].position,
                               {pier.center.x, 0.15f, pier.center.z - pier.size.z / 2 + 3},
                               layout->pool.center + Vector3{0, 0, layout->pool.size.z / 2 + 3},
                               layout->gunShops.back().position};
    for (const Vector3& to : targets) {
        NavMeshPath path;
        ASSERT_TRUE(nav.CalculatePath(from, to, -1, path));
        // A path that stops short could still be reported as found, so the status has to say that
        // it is complete.
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete) << to.x << " " << to.z;
        // The last corner may be shifted onto the walkable mesh, hence a tolerance instead of
        // equality.
        EXPECT_LT(Vec::Distance(path.corners.back(), to), 1.0f);
    }
    // Pavements are area 1, where pedestrians pick their destinations.
    NavMeshHit hit;
    EXPECT_TRUE(nav.SamplePosition(layout->gunShops.front().position, hit, 2, 1));
}

}  // namespace
}  // namespace hc
