/*
 * Turns the layout's pool box into scene objects, and cuts a rectangular hole out of a box by
 * splitting it into the pieces around the hole. The pool object sits at the water's centre and
 * carries the trigger volume; a solid floor, the tiled basin and the visible water hang beneath it
 * as children, so their positions are measured from that centre.
 */
#include "content/city/CityPool.h"

#include <algorithm>

#include "content/city/MeshBatch.h"
#include "content/effects/MaterialCache.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "player/Pool.h"

namespace hc {

namespace {
using Box = CityLayout::Box;

const Color kTile{0.62f, 0.8f, 0.88f, 1};
const Color kCoping{0.86f, 0.85f, 0.8f, 1};
const Color kWater{0.1f, 0.45f, 0.62f, 0.55f};
constexpr float kCopingWidth = 0.5f;
constexpr float kFloorThickness = 0.5f;

Box Span(float x0, float x1, float z0, float z1, const Box& of) {
    return {{(x0 + x1) / 2, of.center.y, (z0 + z1) / 2}, {x1 - x0, of.size.y, z1 - z0}, 0};
}
}  // namespace

// Works on x and z and ignores yaw, so both boxes must be axis-aligned; the pieces keep the height
// of box. A 10 by 10 box with a centred 4 by 2 hole gives two 10 by 4 strips and two 3 by 2 sides,
// which is 92 of the 100 less the hole's 8.
std::vector<Box> CityPool::Around(const Box& box, const Box& hole) {
    const float x0 = box.center.x - box.size.x / 2, x1 = box.center.x + box.size.x / 2;
    const float z0 = box.center.z - box.size.z / 2, z1 = box.center.z + box.size.z / 2;
    const float hx0 = std::max(x0, hole.center.x - hole.size.x / 2);
    const float hx1 = std::min(x1, hole.center.x + hole.size.x / 2);
    const float hz0 = std::max(z0, hole.center.z - hole.size.z / 2);
    const float hz1 = std::min(z1, hole.center.z + hole.size.z / 2);
    // The hole was clipped to the box above, so an empty span here means they do not overlap and
    // the box comes back whole.
    if (hx0 >= hx1 || hz0 >= hz1) return {box};
    std::vector<Box> parts;
    auto add = [&](float a0, float a1, float b0, float b1) {
        // Drops slivers, such as the empty strip left when the hole reaches an edge of the box.
        if (a1 - a0 > 1e-3f && b1 - b0 > 1e-3f) parts.push_back(Span(a0, a1, b0, b1, box));
    };
    add(x0, x1, z0, hz0);    // in front of the hole, full width
    add(x0, x1, hz1, z1);    // behind it
    add(x0, hx0, hz0, hz1);  // beside it
    add(hx1, x1, hz0, hz1);
    return parts;
}

GameObject& CityPool::Build(Engine& engine, Transform* parent, const CityLayout& city) {
    const Box& water = city.pool;
    const Vector3 s = water.size;
    GameObject& pool = engine.CreateGameObject("Pool", parent);
    pool.tag = "pool";
    pool.transform().SetStatic(true);
    pool.transform().SetPosition(water.center);
    auto& volume = pool.AddComponent<BoxCollider>();
    volume.size = s;
    volume.isTrigger = true;
    pool.AddComponent<Pool>();

    // Everything below is in the pool's own frame: its centre is the water's centre.
    const float bottom = -s.y / 2;
    const float lawn = city.pavementHeight - water.center.y;  // the grass around, in this frame
    GameObject& floor = engine.CreateGameObject("PoolFloor", &pool.transform());
    floor.transform().SetStatic(true);
    // The slab's top lies at the bottom of the water volume, so its thickness extends downward.
    floor.transform().SetLocalPosition({0, bottom - kFloorThickness / 2, 0});
    floor.AddComponent<BoxCollider>().size = {s.x, kFloorThickness, s.z};

    MeshBatch basin;
    basin.Box({0, bottom - 0.02f, 0}, {s.x, 0.04f, s.z}, 0, kTile);
    // The walls rise past the water to the grass: with a pavement at 0.15 and 0.65 of water
    // centred at -0.275, bottom is -0.325, lawn is 0.425 and the walls are 0.75 high.
    const float wallHeight = lawn - bottom;
    basin.Frame({0, bottom + wallHeight / 2, 0}, {s.x, wallHeight, s.z}, 0.04f, kTile);
    basin.Frame({0, lawn + 0.015f, 0}, {s.x + 2 * kCopingWidth, 0.03f, s.z + 2 * kCopingWidth}, kCopingWidth,
                kCoping);
    GameObject& tiles = engine.CreateGameObject("PoolBasin", &pool.transform());
    tiles.transform().SetStatic(true);
    tiles.AddComponent<MeshRenderer>(basin.Build("PoolBasin"), MaterialCache::Flat(Color{1, 1, 1, 1}))
        .castShadows = false;

    GameObject& surface = engine.CreateGameObject("PoolWater", &pool.transform());
    surface.transform().SetStatic(true);
    // Shrinks the water by 0.05 on each side so that its faces do not coincide with the basin
    // walls. The height stays full, which keeps the visible surface level with the top of the
    // trigger.
    surface.transform().SetLocalScale({s.x - 0.1f, s.y, s.z - 0.1f});
    surface.AddComponent<MeshRenderer>(MeshPrimitives::Box(), MaterialCache::Transparent(kWater))
        .castShadows = false;
    return pool;
}

}  // namespace hc
