/*
 * Walks a finished city layout and creates the matching scene objects. CityBuild holds the layout
 * and the root transform while its Run method calls one step per part of the city; the steps read
 * the layout and pass no results to each other. Collision and looks are mostly made apart: Solid
 * creates colliders that draw nothing, while coloured boxes gather in a MeshBatch that Draw turns
 * into one rendered object. CityBuilder wraps this in a static call and keeps the layouts by seed,
 * so repeated builds of a seed share one layout.
 */
#include "content/city/CityBuilder.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ai/AICharacterControl.h"
#include "ai/EnemyActivater.h"
#include "ai/Waypoint.h"
#include "content/characters/PedestrianTemplates.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityInfo.h"
#include "content/city/CityNavigation.h"
#include "content/city/CityPool.h"
#include "content/city/CityProps.h"
#include "content/city/MeshBatch.h"
#include "content/city/NavDebugView.h"
#include "content/city/TrafficDebugView.h"
#include "content/effects/MaterialCache.h"
#include "content/vehicles/VehicleTemplates.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace hc {

namespace {
using Layout = CityLayout;

// Roads and pavements share the ordinary walkable area: touching spans of different areas merge
// into the higher one in the bake, so a separate road area would swallow the kerbside pavements.
constexpr int kPavementArea = 1;
constexpr int kRoadArea = 1;
constexpr int kWaterLayer = 4;

// Ground colours, far enough apart in brightness and hue to tell road, pavement, paving and lawn
// apart in full sun.
const Color kAsphalt{0.2f, 0.2f, 0.22f, 1};
const Color kPavement{0.5f, 0.49f, 0.47f, 1};
const Color kPlaza{0.6f, 0.47f, 0.36f, 1};
const Color kGrass{0.24f, 0.46f, 0.18f, 1};
const Color kGravel{0.66f, 0.6f, 0.5f, 1};
const Color kKerb{0.68f, 0.68f, 0.66f, 1};
constexpr float kKerbWidth = 0.45f;
constexpr float kPavingStep = 4;
const Color kQuay{0.55f, 0.52f, 0.48f, 1};
const Color kPier{0.45f, 0.35f, 0.24f, 1};

// Scales brightness and leaves alpha alone. A factor below 1 darkens: the pier's red of 0.45 at
// 0.7 gives 0.315. Nothing is clamped, so a factor above 1 can push a channel past 1.
Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

class CityBuild {
  public:
    // Needs a non-null layout, because city_ is bound to what it points at. The reference is taken
    // from layout_, not from the moved-from argument, and this works because layout_ is declared
    // before city_.
    CityBuild(Engine& engine, std::shared_ptr<const Layout> layout)
        : e_(engine), layout_(std::move(layout)), city_(*layout_) {}

    GameObject& Run() {
        GameObject& env = e_.CreateGameObject("Env");
        // Must be set before any step runs: Child falls back on it whenever no parent is given.
        env_ = &env.transform();
        env.AddComponent<CityInfo>().layout = layout_;
        env.AddComponent<CityNavigation>();
        env.AddComponent<TrafficDebugView>();
        env.AddComponent<NavDebugView>();
        Ground();
        Harbour();
        Blocks();
        Markings();
        Props();
        TrafficLights();
        Points();
        Edges();
        Vehicles();
        Police();
        return env;
    }

  private:
    // A null parent means directly under the root.
    GameObject& Child(const char* name, Transform* parent = nullptr) {
        return e_.CreateGameObject(name, parent ? parent : env_);
    }

    // The city's fixed parts (ground, buildings, their meshes and the groups holding them) never
    // move once built: physics leaves them out of its per-step sync.
    GameObject& Fixed(const char* name, Transform* parent = nullptr) {
        GameObject& o = Child(name, parent);
        o.transform().SetStatic(true);
        return o;
    }

    // A static box collider object (world placement), optionally walkable with an area and tagged.
    GameObject& Solid(const char* name, Transform* parent, const Layout::Box& box, const char* tag,
                      int area) {
        // The object gets a collider but no renderer; whatever should be visible there has to be
        // added to a batch as well.
        GameObject& o = Fixed(name, parent);
        o.tag = tag;
        o.transform().SetPosition(box.center);
        o.transform().SetRotation(Rot::Euler(0, box.yaw, 0));
        o.AddComponent<BoxCollider>().size = box.size;
        // Area 0 means no navigation area is attached, which is how water, buildings and boundary
        // walls are passed in.
        if (area > 0) o.AddComponent<NavMeshArea>().area = area;
        return o;
    }

    // An empty batch creates no object at all. The material is plain white because the colours are
    // given box by box in the batch.
    void Draw(const char* name, Transform* parent, const MeshBatch& batch, bool shadows = true) {
        if (batch.Empty()) return;
        GameObject& o = Fixed(name, parent);
        auto& r = o.AddComponent<MeshRenderer>(batch.Build(name), MaterialCache::Flat(Color{1, 1, 1, 1}));
        r.castShadows = shadows;
    }

    // A pool no more than 1 wide counts as none, so a layout without one can leave the size at
    // zero.
    bool HasPool() const { return city_.pool.size.x > 1; }

    // The parts of `box` that the pool's basin leaves.
    std::vector<Layout::Box> Cut(const Layout::Box& box) const {
        // Every walkable layer over the basin has to go through this: the street slab, the block
        // surface and the gravel paths. A layer left whole would close the hole. With no pool the
        // box comes back unchanged as the only part.
        return HasPool() ? CityPool::Around(box, city_.pool) : std::vector<Layout::Box>{box};
    }

    void Ground() {
        // Depth of the land from the waterline to the north edge. With half 200 and waterfrontZ
        // -150 it is 350, centred on z 25. The slab is 3 thick and centred at -1.5, so its top
        // lies at height 0, the level on which pavements and markings build.
        const float land = city_.half - city_.waterfrontZ;
        const Layout::Box street{
            {0, -1.5f, (city_.half + city_.waterfrontZ) / 2}, {2 * city_.half, 3, land}, 0};
        MeshBatch ground;
        for (const Layout::Box& part : Cut(street)) {
            Solid("Ground", nullptr, part, "street", kRoadArea);
            ground.Box(part.center, part.size, 0, kAsphalt);
        }
        // The quay promenade between the waterfront road and the water.
        const Layout::Street& waterfront = city_.streets[10];
        const float top = city_.pavementHeight;
        // The strip runs from the waterline to the near edge of the road. With the waterline at
        // -150 and a road at -130 of half width 6, it ends at -136 and is 14 deep.
        const float from = city_.waterfrontZ, to = waterfront.at - waterfront.halfWidth;
        const Layout::Box promenade{{0, top / 2, (from + to) / 2}, {2 * city_.half, top, to - from}, 0};
        Solid("Promenade", nullptr, promenade, "street", kPavementArea);
        ground.Box(promenade.center, promenade.size, 0, kQuay);
        // A yellow edge line half a unit wide, starting right at the waterline. It stands 0.03
        // above the quay so that the two surfaces don't flicker through each other.
        ground.Box({0, top + 0.01f, from + 0.25f}, {2 * city_.half, 0.04f, 0.5f}, 0,
                   Color{0.85f, 0.75f, 0.2f, 1});
        Draw("GroundMesh", nullptr, ground, false);
    }

    void Harbour() {
        GameObject& harbour = Fixed("Harbour");
        // This is only the collider. The visible water is the separate WaterSurface object below,
        // which has no collider of its own.
        GameObject& water = Solid("HarbourWater", &harbour.transform(), city_.harbourWater, "Water", 0);
        water.layer = kWaterLayer;
        MeshBatch piers;
        int n = 0;
        for (const Layout::Box& pier : city_.piers) {
            Solid(("Pier" + std::to_string(++n)).c_str(), &harbour.transform(), pier, "street",
                  kPavementArea);
            piers.Box(pier.center, pier.size, pier.yaw, kPier);
            // Posts along both sides, down into the water.
            for (float z = pier.center.z - pier.size.z / 2 + 2; z < pier.center.z + pier.size.z / 2; z += 6) {
                // Posts stand 0.3 in from each long side and reach from -3.2 up to 0.2.
                for (float side : {-1.0f, 1.0f}) {
                    piers.Box({pier.center.x + side * (pier.size.x / 2 - 0.3f), -1.5f, z}, {0.4f, 3.4f, 0.4f},
                              0, Shade(kPier, 0.7f));
                }
            }
        }
        // A dark floor far below, so the basin reads deep.
        piers.Box({city_.harbourWater.center.x, -8, city_.harbourWater.center.z},
                  {city_.harbourWater.size.x, 1, city_.harbourWater.size.z}, 0,
                  Color{0.05f, 0.12f, 0.16f, 1});
        Draw("HarbourMesh", &harbour.transform(), piers);
        GameObject& surface = Fixed("WaterSurface", &harbour.transform());
        surface.transform().SetPosition(city_.harbourWater.center + Vector3{0, 0.01f, 0});
        // The mesh is a shared box, so the harbour's size goes into the scale.
        surface.transform().SetLocalScale(city_.harbourWater.size);
        surface
            .AddComponent<MeshRenderer>(MeshPrimitives::Box(),
                                        MaterialCache::Transparent(Color{0.12f, 0.35f, 0.5f, 0.8f}))
            .castShadows = false;
    }

    // Adds only looks to the batch; the collider for the same building is made in Blocks. The
    // index does nothing but vary which floors are lit, so it should stay stable for a given
    // layout.
    void Building(MeshBatch& batch, const Layout::Building& b, int index) {
        const Vector3 c = b.box.center, s = b.box.size;
        batch.Box(c, s, b.box.yaw, b.color);
        const float top = c.y + s.y / 2, base = c.y - s.y / 2;
        // The roof slab is 0.6 thick and sticks out 0.2 on each side.
        batch.Box({c.x, top + 0.3f, c.z}, {s.x + 0.4f, 0.6f, s.z + 0.4f}, b.box.yaw, Shade(b.color, 0.7f));
        // The block number must be tested before it is used as an index, since perimeter buildings
        // carry a negative one. Warehouse blocks may also hold buildings of 14 or higher, and
        // those get windows like the rest.
        const bool industrial =
            s.y < 14 && b.block >= 0 &&
            city_.blocks[static_cast<size_t>(b.block)].kind == Layout::BlockKind::Warehouses;
        if (industrial) {
            // Loading doors on the street side and a ridge on the roof.
            for (float x = c.x - s.x / 2 + 4; x < c.x + s.x / 2 - 3; x += 7) {
                // Doors are 4 wide and 7 apart, the first centred 4 in from the corner. A wall 20
                // wide centred on 0 gets two, at -6 and 1. Each door's back face touches the wall
                // and its front stands 0.1 out.
                batch.Box({x, base + 2, c.z - s.z / 2 - 0.05f}, {4, 4, 0.1f}, 0, Color{0.3f, 0.3f, 0.32f, 1});
            }
            batch.Box({c.x, top + 1, c.z}, {s.x * 0.9f, 2, 1.5f}, b.box.yaw, Shade(b.color, 0.8f));
            return;
        }
        // Bands of windows, one per floor; some floors lit warmer than others.
        int floor = 0;
        // Each band is one box slightly larger than the body, so it shows on all four faces at
        // once. A building 20 high gets five, at 3.2, 6.6, 10, 13.4 and 16.8 above its base; the
        // next, at 20.2, would pass the limit of 18.5.
        for (float y = base + 3.2f; y < top - 1.5f; y += 3.4f, ++floor) {
            // A fixed pattern instead of a random one, so the same layout gives the same lights.
            // For index 2 the sum is 14 plus 3 per floor, which divides by 5 at floors 2, 7 and so
            // on: one floor in five.
            const bool warm = ((index * 7 + floor * 3) % 5) == 0;
            const Color glass = warm ? Color{0.55f, 0.5f, 0.35f, 1} : Color{0.2f, 0.27f, 0.35f, 1};
            batch.Box({c.x, y, c.z}, {s.x + 0.08f, 1.4f, s.z + 0.08f}, b.box.yaw, glass);
        }
        // A door on the south face.
        batch.Box({c.x, base + 1.2f, c.z - s.z / 2 - 0.05f}, {2, 2.4f, 0.1f}, 0,
                  Color{0.25f, 0.18f, 0.12f, 1});
    }

    // Works in two passes. The first sorts the looks of the buildings into one batch per block,
    // with those outside any block in the perimeter batch. The second creates the block objects,
    // adds ground, kerbs and paths to the same batches, and makes the colliders.
    void Blocks() {
        GameObject& blocks = Fixed("Blocks");
        std::map<int, MeshBatch> looks;
        MeshBatch perimeter;
        for (size_t i = 0; i < city_.buildings.size(); ++i) {
            const Layout::Building& b = city_.buildings[i];
            Building(b.block >= 0 ? looks[b.block] : perimeter, b, static_cast<int>(i));
        }
        for (size_t k = 0; k < city_.blocks.size(); ++k) {
            const Layout::Block& b = city_.blocks[k];
            const std::string name = "Block_" + std::to_string(b.column) + "_" + std::to_string(b.row);
            GameObject& block = Fixed(name.c_str(), &blocks.transform());
            const float h = city_.pavementHeight;
            const Layout::Box ground{{(b.minX + b.maxX) / 2, h / 2, (b.minZ + b.maxZ) / 2},
                                     {b.maxX - b.minX, h, b.maxZ - b.minZ},
                                     0};
            const bool park = b.kind == Layout::BlockKind::Park;
            // Picks up the batch that the first pass filled, or creates an empty one for a block
            // without buildings. The key must be the block's position in the layout, the same
            // number that buildings carry.
            MeshBatch& look = looks[static_cast<int>(k)];
            const Color surface = park ? kGrass : (b.kind == Layout::BlockKind::Plaza ? kPlaza : kPavement);
            // The surface stands on the street slab, from height 0 up to the pavement height, and
            // each part left around the pool becomes its own collider.
            for (const Layout::Box& part : Cut(ground)) {
                Solid(park ? "Lawn" : "Pavement", &block.transform(), part, park ? "grass" : "street",
                      kPavementArea);
                look.Box(part.center, part.size, 0, surface);
            }
            // The kerb stones: a band along the block's edge, just proud of its surface.
            look.Frame({ground.center.x, h - 0.02f, ground.center.z},
                       {ground.size.x + 0.3f, 0.05f, ground.size.z + 0.3f}, kKerbWidth, kKerb);
            if (b.kind == Layout::BlockKind::Plaza) PavingJoints(look, ground);
            if (park) {
                // Gravel paths across the lawn, to the pool's edge.
                for (const Layout::Box& path :
                     {Layout::Box{
                          {ground.center.x, h + 0.01f, ground.center.z}, {ground.size.x, 0.02f, 3}, 0},
                      Layout::Box{
                          {ground.center.x, h + 0.01f, ground.center.z}, {3, 0.02f, ground.size.z}, 0}}) {
                    // The two paths cross in the middle of the park, and their tops lie 0.02 above
                    // the lawn.
                    for (const Layout::Box& part : Cut(path)) look.Box(part.center, part.size, 0, kGravel);
                }
            }
            for (const Layout::Building& building : city_.buildings) {
                if (building.block != static_cast<int>(k)) continue;
                Solid("Building", &block.transform(), building.box, "building", 0);
            }
            // Has to come last for the block: anything added to the batch after this would not be
            // drawn.
            Draw("BlockMesh", &block.transform(), look);
        }
        GameObject& edge = Fixed("Perimeter", &blocks.transform());
        for (const Layout::Building& building : city_.buildings) {
            if (building.block < 0) Solid("Building", &edge.transform(), building.box, "building", 0);
        }
        Draw("PerimeterMesh", &edge.transform(), perimeter);
        if (HasPool()) CityPool::Build(e_, env_, city_);
    }

    // Darker joints every few metres, so a plaza reads as paved.
    void PavingJoints(MeshBatch& look, const Layout::Box& ground) {
        const float top = city_.pavementHeight + 0.005f;
        const Color joint = Shade(kPlaza, 0.82f);
        // Starts one step in from the edge and stops before the far one, so no joint falls on the
        // border. A plaza 20 wide centred on 0 gets joints at -6, -2, 2 and 6.
        for (float x = ground.center.x - ground.size.x / 2 + kPavingStep;
             x < ground.center.x + ground.size.x / 2; x += kPavingStep) {
            look.Box({x, top, ground.center.z}, {0.12f, 0.01f, ground.size.z}, 0, joint);
        }
        for (float z = ground.center.z - ground.size.z / 2 + kPavingStep;
             z < ground.center.z + ground.size.z / 2; z += kPavingStep) {
            look.Box({ground.center.x, top, z}, {ground.size.x, 0.01f, 0.12f}, 0, joint);
        }
    }

    // Draws each path as one straight line from its first node to its last, so a path must have
    // nodes and any bend between them would be ignored.
    void Markings() {
        MeshBatch m;
        const Color white{0.92f, 0.92f, 0.9f, 1}, yellow{0.95f, 0.8f, 0.2f, 1};
        const TrafficNetwork& net = city_.traffic;
        for (const TrafficNetwork::Path& path : net.paths) {
            const Vector3 a = net.nodes[static_cast<size_t>(path.nodes.front())].position;
            const Vector3 b = net.nodes[static_cast<size_t>(path.nodes.back())].position;
            const Vector3 dir = Vec::Normalize(b - a);
            // The direction turned a quarter in the ground plane: heading along +z gives +x. It is
            // used to shift lines sideways.
            const Vector3 side{dir.z, 0, -dir.x};
            const Vector3 lift{0, 0.01f, 0};
            if (path.mode == "TwoWay") {
                // Two solid lines, 0.15 to either side of the centre.
                m.Bar(a + side * 0.15f + lift, b + side * 0.15f + lift, 0.12f, 0.02f, yellow);
                m.Bar(a - side * 0.15f + lift, b - side * 0.15f + lift, 0.12f, 0.02f, yellow);
            } else {
                const float length = Vec::Distance(a, b);
                // Dashes of 3 with gaps of 3, and a dash that wouldn't fit whole is left out. A
                // path 20 long gets three, starting at 0, 6 and 12, as one at 18 would end at 21.
                for (float t = 0; t + 3 <= length; t += 6)
                    m.Bar(a + dir * t + lift, a + dir * (t + 3) + lift, 0.15f, 0.02f, white);
            }
        }
        // Zebra crossings where each way meets its junction.
        for (const TrafficNetwork::Junction& j : net.junctions) {
            for (int w : j.ways) {
                const TrafficNetwork::Node& n = net.nodes[static_cast<size_t>(w)];
                const Vector3 toward = Vec::Normalize(j.position - n.position);
                const Vector3 side{toward.z, 0, -toward.x};
                // The crossing is centred 1.8 past the node toward the junction. Its stripes are
                // 2.4 long, so they cover the stretch from 0.6 to 3 past the node.
                const Vector3 at = n.position + toward * 1.8f + Vector3{0, 0.01f, 0};
                // Stripes are laid across the road's width, 1.2 apart. A half width of 4 gives
                // six, from -3.2 to 2.8.
                for (float s = -n.halfWidth + 0.8f; s < n.halfWidth - 0.4f; s += 1.2f) {
                    m.Bar(at + side * s - toward * 1.2f, at + side * s + toward * 1.2f, 0.55f, 0.02f, white);
                }
            }
        }
        Draw("RoadMarkings", nullptr, m, false);
    }

    void Props() {
        GameObject& props = Child("Props");
        for (const Layout::Prop& prop : city_.props) CityProps::Prop(e_, &props.transform(), prop);
    }

    void TrafficLights() {
        GameObject& lights = Fixed("TrafficLights");
        const TrafficNetwork& net = city_.traffic;
        // The lamps share these two meshes; each part is shaped by its own scale.
        const auto box = MeshPrimitives::Box();
        const auto tube = MeshPrimitives::Cylinder(8);
        for (size_t i = 0; i < net.nodes.size(); ++i) {
            const TrafficNetwork::Node& n = net.nodes[i];
            if (!n.lamp) continue;
            GameObject& lamp = Fixed(("Lamp_" + std::to_string(i)).c_str(), &lights.transform());
            lamp.transform().SetPosition(n.lampPosition);
            // Facing the traffic that comes toward the junction.
            const TrafficNetwork::Link link = n.next.junction ? n.next : n.previous;
            // A node with a lamp must have a junction as its next or previous link, because the
            // index is looked up among the junctions without another check.
            const Vector3 junction = net.junctions[static_cast<size_t>(link.index)].position;
            const Vector3 toward = junction - n.position;
            // Dropping the height difference keeps the pole upright even if node and junction lie
            // at different levels. The lenses sit on the local +z side, so that side is turned
            // away from the junction.
            lamp.transform().SetRotation(Rot::LookRotation(Vector3{-toward.x, 0, -toward.z}));
            auto part = [&](const char* name, std::shared_ptr<const Mesh> mesh, Color c, Vector3 at,
                            Vector3 size, bool glow) {
                GameObject& o = Fixed(name, &lamp.transform());
                o.transform().SetLocalPosition(at);
                o.transform().SetLocalScale(size);
                o.AddComponent<MeshRenderer>(std::move(mesh),
                                             glow ? MaterialCache::Glow(c) : MaterialCache::Flat(c));
                return &o;
            };
            part("Pole", tube, Color{0.15f, 0.15f, 0.16f, 1}, {0, 1.6f, 0}, {0.14f, 1.6f, 0.14f}, false);
            part("Head", box, Color{0.1f, 0.1f, 0.1f, 1}, {0, 3.3f, 0}, {0.35f, 1.0f, 0.25f}, false);
            // Red and yellow start switched off and green stays on, so a new lamp shows green
            // until something changes it.
            part("RedLight", box, Color{1, 0.1f, 0.05f, 1}, {0, 3.6f, 0.13f}, {0.2f, 0.2f, 0.04f}, true)
                ->SetActive(false);
            part("YellowLight", box, Color{1, 0.75f, 0.1f, 1}, {0, 3.3f, 0.13f}, {0.2f, 0.2f, 0.04f}, true)
                ->SetActive(false);
            part("GreenLight", box, Color{0.2f, 1, 0.3f, 1}, {0, 3.0f, 0.13f}, {0.2f, 0.2f, 0.04f}, true);
            auto& pole = lamp.AddComponent<BoxCollider>();
            pole.center = {0, 1.8f, 0};
            pole.size = {0.2f, 3.6f, 0.2f};
        }
    }

    void Points() {
        GameObject& shops = Child("GunShops");
        for (const Layout::Point& p : city_.gunShops) {
            e_.Instantiate(*CityProps::GunShopPoint(), p.position, Rot::Euler(0, p.yaw, 0))
                .transform()
                .SetParent(&shops.transform());
        }
        GameObject& pickups = Child("Pickups");
        for (const Layout::Point& p : city_.healthBags) {
            e_.Instantiate(*CityProps::HealthBag(), p.position, Rot::Euler(0, p.yaw, 0))
                .transform()
                .SetParent(&pickups.transform());
        }
        GameObject& route = Child("Waypoints");
        for (const Layout::Point& p : city_.waypoints) {
            // Waypoints are created in layout order and keep the names given there.
            GameObject& w = Child(p.name.c_str(), &route.transform());
            w.transform().SetPosition(p.position);
            w.AddComponent<Waypoint>();
        }
    }

    // Invisible walls where the city ends on land.
    void Edges() {
        // There is no south wall, since the harbour lies on that side. With half 200 the east wall
        // covers 200 to 202, so its inner face is exactly the city's edge. The north wall is 4
        // longer than the city is wide, which closes the corners behind the side walls.
        GameObject& edges = Fixed("Boundary");
        const float h = city_.half, land = h - city_.waterfrontZ, mid = (h + city_.waterfrontZ) / 2;
        Solid("East", &edges.transform(), {{h + 1, 20, mid}, {2, 40, land}, 0}, "building", 0);
        Solid("West", &edges.transform(), {{-h - 1, 20, mid}, {2, 40, land}, 0}, "building", 0);
        Solid("North", &edges.transform(), {{0, 20, h + 1}, {2 * h + 4, 40, 2}, 0}, "building", 0);
    }

    void Vehicles() {
        for (const Layout::Parked& p : city_.parked) {
            const TemplateRef t =
                p.bike ? VehicleTemplates::Bike(p.style, false) : VehicleTemplates::Car(p.style, false);
            e_.Instantiate(*t, p.position, Rot::Euler(0, p.yaw, 0));
        }
    }

    // Each officer stands beside a gun shop; walking up to the shop front or into the street
    // before it arms him.
    void Police() {
        const std::vector<TemplateRef> posted = PedestrianTemplates::ForRole(PedestrianRole::PoliceManStatic);
        // Without a template for posted police, neither officers nor trigger volumes are made.
        if (posted.empty()) return;
        GameObject& activators = Child("PoliceActivators");
        for (const Layout::Point& p : city_.policePosts) {
            const Quaternion facing = Rot::Euler(0, p.yaw, 0);
            // The officer comes first because the volume made next has to point to him. Each
            // volume lists just its own officer, so entering one doesn't concern the others.
            GameObject& officer = e_.Instantiate(*posted.front(), p.position, facing);
            GameObject& volume = Child(p.name.c_str(), &activators.transform());
            volume.transform().SetPositionAndRotation(p.position, facing);
            auto& box = volume.AddComponent<BoxCollider>();
            box.isTrigger = true;
            // Offsets are relative to the officer's facing. Together with the size below, the
            // volume runs from 4.5 on his left to 9.5 on his right, from 1 behind him to 7 ahead,
            // and from the ground to 3 up.
            box.center = {2.5f, 1.5f, 3};  // the shop lies 5 to the officer's right, the street ahead
            box.size = {14, 3, 8};
            volume.AddComponent<EnemyActivater>().nearObjController = {
                officer.GetComponent<AICharacterControl>()};
        }
    }

    Engine& e_;
    // Keep this above city_, which refers into it; members are initialised in declaration order.
    std::shared_ptr<const Layout> layout_;
    const Layout& city_;
    Transform* env_ = nullptr;
};
}  // namespace

// The builder object lives only for this call. The layout stays alive afterwards because CityInfo
// on the root shares ownership of it.
GameObject& CityBuilder::Build(Engine& engine, std::shared_ptr<const CityLayout> layout) {
    return CityBuild(engine, std::move(layout)).Run();
}

std::shared_ptr<const CityLayout> CityBuilder::Layout(std::uint64_t seed) {
    static std::map<std::uint64_t, std::shared_ptr<const CityLayout>> cache;
    // Looking up a new seed inserts a null pointer, which is what the next line tests; later calls
    // with that seed return the same layout object.
    auto& slot = cache[seed];
    if (!slot) slot = std::make_shared<const CityLayout>(CityGenerator::Generate(seed));
    return slot;
}

TemplateRef CityBuilder::Template(std::uint64_t seed) {
    // Captures just the seed, so the layout isn't generated until the template is first built.
    return MakeTemplate("City",
                        [seed](Engine& engine) -> GameObject& { return Build(engine, Layout(seed)); });
}

}  // namespace hc
