/*
 * Builds a complete city description in memory from a seed, without creating scene objects. One
 * generator fills a single layout in stages: streets come first, blocks are cut from the gaps
 * between them and filled with buildings and props, and later stages read those results to place
 * parked vehicles, shops, spawn points and the road network. The stages share one random stream,
 * so adding, removing or reordering a draw shifts what follows it for the same seed. Buildings are
 * tagged with their block, and that tag later decides which of them become shops.
 */
#include "content/city/CityGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "content/city/CityRandom.h"
#include "platform/math/Mathf.h"

namespace hc {

namespace {
using Layout = CityLayout;

constexpr int kColumns = 10;  // north-south streets
constexpr int kRows = 8;      // east-west streets
constexpr float kPitch = 60;
constexpr float kFirstX = -270;
constexpr float kFirstZ = -170;
constexpr float kNodeSpacing = 12;
constexpr float kJunctionClearance = 4;  // from the crossing road's kerb to a path's end node

// Avenues fall on every third line, so two of them never border the same block: blocks are 46 wide
// between an avenue and a side street, 48 between two side streets.
bool TwoWayColumn(int i) {
    return i == 0 || i == 3 || i == 6 || i == 9;
}
bool TwoWayRow(int j) {
    return j == 0 || j == 3 || j == 6;
}

// Single use: Run moves the finished layout out of city_, so a second call would start from a
// moved-from object.
class Generator {
  public:
    explicit Generator(std::uint64_t seed) : rng_(seed) { city_.seed = seed; }

    // Streets comes first because Blocks, Perimeter, Parking and Traffic index into its list.
    // Points needs the block kinds and also the buildings that FillBlock adds.
    Layout Run() {
        Streets();
        Blocks();
        Waterfront();
        for (size_t b = 0; b < city_.blocks.size(); ++b) FillBlock(static_cast<int>(b));
        Perimeter();
        Parking();
        Points();
        Traffic();
        return std::move(city_);
    }

  private:
    const Layout::Street& ColumnStreet(int i) const { return city_.streets[static_cast<size_t>(i)]; }
    // Rows sit behind the columns in one vector, so row 2 is element 12. This holds as long as
    // Streets pushes the columns first.
    const Layout::Street& RowStreet(int j) const { return city_.streets[static_cast<size_t>(kColumns + j)]; }

    void Streets() {
        for (int i = 0; i < kColumns; ++i) {
            const bool two = TwoWayColumn(i);
            city_.streets.push_back({true, kFirstX + kPitch * static_cast<float>(i), two ? 8.0f : 6.0f, two});
        }
        for (int j = 0; j < kRows; ++j) {
            const bool two = TwoWayRow(j);
            city_.streets.push_back(
                {false, kFirstZ + kPitch * static_cast<float>(j), two ? 8.0f : 6.0f, two});
        }
    }

    // Block (c, r) lies between columns c and c + 1 and rows r and r + 1. Block (4, 3) spans x
    // from -24 to 24 and z from 18 to 64, as row 3 is an avenue with half width 8.
    void Blocks() {
        const int columns = kColumns - 1, rows = kRows - 1;
        // The central plaza is where play starts; two more plazas and the park are drawn.
        const int centralColumn = 4, centralRow = 3;
        std::vector<std::pair<int, int>> special;
        // Redraws until three different cells are found. Range leaves out its upper bound, so the
        // draw covers columns 1 to 7 and rows 1 to 6; the outer columns and the warehouse row stay
        // as they are.
        while (special.size() < 3) {
            const int c = rng_.Range(1, columns - 1), r = rng_.Range(1, rows);
            const std::pair<int, int> cell{c, r};
            if ((c == centralColumn && r == centralRow) ||
                std::find(special.begin(), special.end(), cell) != special.end()) {
                continue;
            }
            special.push_back(cell);
        }
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                Layout::Block b;
                b.column = c;
                b.row = r;
                b.minX = ColumnStreet(c).at + ColumnStreet(c).halfWidth;
                b.maxX = ColumnStreet(c + 1).at - ColumnStreet(c + 1).halfWidth;
                b.minZ = RowStreet(r).at + RowStreet(r).halfWidth;
                b.maxZ = RowStreet(r + 1).at - RowStreet(r + 1).halfWidth;
                b.kind = r == 0 ? Layout::BlockKind::Warehouses : Layout::BlockKind::Buildings;
                if (c == centralColumn && r == centralRow) b.kind = Layout::BlockKind::Plaza;
                // The order of drawing decides the kind: the first cell becomes the park, the
                // other two plazas. There must be a single park, because the layout holds one
                // pool.
                for (size_t k = 0; k < special.size(); ++k) {
                    if (special[k] == std::pair<int, int>{c, r}) {
                        b.kind = k == 0 ? Layout::BlockKind::Park : Layout::BlockKind::Plaza;
                    }
                }
                city_.blocks.push_back(b);
            }
        }
    }

    void Waterfront() {
        const float h = city_.half;
        const float edge = city_.waterfrontZ;
        // With the default edge of -200 and half of 300, the slab is centred at z = -250, is 100
        // deep and has its top at y = -1.
        city_.harbourWater = {{0, -1.5f, (edge - h) / 2}, {2 * h, 1, h + edge}, 0};
        const int piers = 3;
        for (int k = 0; k < piers; ++k) {
            const float x = -180 + 180 * static_cast<float>(k) + rng_.Range(-25.0f, 25.0f);
            const float length = rng_.Range(45.0f, 70.0f);
            // The centre lies half the height below the pavement, so the top of the box is flush
            // with the quay. The north end meets the land, and a length of up to 70 fits the 100
            // deep basin.
            city_.piers.push_back({{x, city_.pavementHeight - 1.5f, edge - length / 2},
                                   {rng_.Range(14.0f, 20.0f), 3, length},
                                   0});
        }
        // Bollards along the quay edge, and the waterfront route.
        for (float x = -h + 10; x < h - 5; x += 24) {
            city_.props.push_back({Layout::PropKind::Bollard, {x, city_.pavementHeight, edge + 0.8f}, 0});
        }
        for (int k = 0; k < 9; ++k) {
            const float x = -240 + 60 * static_cast<float>(k);
            city_.waypoints.push_back(
                {"Waypoint" + std::to_string(k + 1), {x, city_.pavementHeight, edge + 9}, 90});
        }
    }

    Color BuildingColor(bool industrial) {
        static const Color town[] = {{0.82f, 0.76f, 0.66f, 1}, {0.72f, 0.55f, 0.45f, 1},
                                     {0.62f, 0.66f, 0.7f, 1},  {0.85f, 0.82f, 0.78f, 1},
                                     {0.55f, 0.6f, 0.55f, 1},  {0.78f, 0.68f, 0.52f, 1},
                                     {0.45f, 0.5f, 0.6f, 1},   {0.9f, 0.88f, 0.84f, 1}};
        static const Color works[] = {{0.5f, 0.45f, 0.4f, 1},
                                      {0.35f, 0.45f, 0.5f, 1},
                                      {0.6f, 0.35f, 0.25f, 1},
                                      {0.55f, 0.55f, 0.52f, 1}};
        // The bounds are the table lengths, so a colour added to either table needs its bound
        // raised too.
        return industrial ? works[rng_.Range(0, 4)] : town[rng_.Range(0, 8)];
    }

    // block is an index into city_.blocks, or -1 for a building outside the grid, which Points
    // then cannot match to a shop. A random height passed by the caller is drawn before the
    // colour, as arguments are evaluated before the body runs.
    void AddBuilding(int block, float minX, float maxX, float minZ, float maxZ, float height,
                     bool industrial) {
        const float base = city_.pavementHeight;
        Layout::Building b;
        b.block = block;
        b.box = {
            {(minX + maxX) / 2, base + height / 2, (minZ + maxZ) / 2}, {maxX - minX, height, maxZ - minZ}, 0};
        b.color = BuildingColor(industrial);
        city_.buildings.push_back(b);
    }

    void FillBlock(int index) {
        const Layout::Block& b = city_.blocks[static_cast<size_t>(index)];
        // Pavement 3 plus a margin of 1: a 46 wide block leaves 38 to build on. Points uses the
        // same offset to find the building fronts, so the two must change together.
        const float inset = city_.pavementWidth + 1;
        const float x0 = b.minX + inset, x1 = b.maxX - inset, z0 = b.minZ + inset, z1 = b.maxZ - inset;
        const float cx = (b.minX + b.maxX) / 2, cz = (b.minZ + b.maxZ) / 2, y = city_.pavementHeight;
        // Corner lamps on two corners of every block.
        city_.props.push_back({Layout::PropKind::Lamp, {b.minX + 0.8f, y, b.minZ + 0.8f}, 45});
        city_.props.push_back({Layout::PropKind::Lamp, {b.maxX - 0.8f, y, b.maxZ - 0.8f}, 225});
        switch (b.kind) {
            case Layout::BlockKind::Buildings: {
                const float distance = std::sqrt(cx * cx + cz * cz);
                // The ceiling drops with distance from the origin: a block centred 165 out gets
                // 41. The farthest centres are about 326 out, so the ceiling stays above 20 and
                // well over the 10 that height() starts from.
                const float tallest = Mathf::Lerp(62, 20, distance / 330);
                const int split = rng_.Range(0, 4);
                const float gap = 2;
                // Both cuts are drawn whatever the split, even if unused. A cut wanders up to 6
                // from the middle, so on a 38 wide lot, less half the gap, a piece is still at
                // least 12 wide.
                const float mx = (x0 + x1) / 2 + rng_.Range(-6.0f, 6.0f),
                            mz = (z0 + z1) / 2 + rng_.Range(-6.0f, 6.0f);
                auto height = [&] { return rng_.Range(10.0f, tallest); };
                if (split == 0) {
                    AddBuilding(index, x0, x1, z0, z1, height(), false);
                } else if (split == 1) {
                    AddBuilding(index, x0, mx - gap / 2, z0, z1, height(), false);
                    AddBuilding(index, mx + gap / 2, x1, z0, z1, height(), false);
                } else if (split == 2) {
                    AddBuilding(index, x0, x1, z0, mz - gap / 2, height(), false);
                    AddBuilding(index, x0, x1, mz + gap / 2, z1, height(), false);
                } else {
                    AddBuilding(index, x0, mx - gap / 2, z0, mz - gap / 2, height(), false);
                    AddBuilding(index, mx + gap / 2, x1, z0, mz - gap / 2, height(), false);
                    AddBuilding(index, x0, mx - gap / 2, mz + gap / 2, z1, height(), false);
                    AddBuilding(index, mx + gap / 2, x1, mz + gap / 2, z1, height(), false);
                }
                Furniture(b);
                break;
            }
            case Layout::BlockKind::Warehouses: {
                // Two sheds with an alley 6 wide between them, set back a further 4 on the quay
                // side.
                const float mx = (x0 + x1) / 2 + rng_.Range(-4.0f, 4.0f);
                AddBuilding(index, x0, mx - 3, z0 + 4, z1, rng_.Range(7.0f, 13.0f), true);
                AddBuilding(index, mx + 3, x1, z0 + 4, z1, rng_.Range(7.0f, 13.0f), true);
                Furniture(b);
                break;
            }
            case Layout::BlockKind::Plaza: {
                city_.props.push_back({Layout::PropKind::Fountain, {cx, y, cz}, 0});
                for (int k = 0; k < 6; ++k) {
                    // Benches stand on a circle of radius 11, at 30, 90 and so on to 330 degrees.
                    // Angle a points along (sin a, cos a) in x and z, so a yaw of a + 180 faces
                    // the fountain.
                    const float a = 60.0f * static_cast<float>(k) + 30;
                    const Vector3 at{cx + 11 * std::sin(a * Mathf::kDeg2Rad), y,
                                     cz + 11 * std::cos(a * Mathf::kDeg2Rad)};
                    city_.props.push_back({Layout::PropKind::Bench, at, a + 180});
                }
                for (float dx : {-15.0f, 15.0f}) {
                    for (float dz : {-15.0f, 15.0f})
                        city_.props.push_back({Layout::PropKind::Tree, {cx + dx, y, cz + dz}, 0});
                }
                break;
            }
            case Layout::BlockKind::Park: {
                // Sunk into the lawn: the water's surface a little below the grass, the floor
                // deep enough that a swimmer lies in the water.
                const float surface = y - 0.1f, floor = surface - 0.65f;
                city_.pool = {{cx, (surface + floor) / 2, cz}, {14, surface - floor, 8}, 0};
                for (int k = 0; k < 14; ++k) {
                    // Braces evaluate their items left to right, so x is drawn before z with any
                    // compiler. As plain function arguments the order would be unspecified, and
                    // one seed could give different parks.
                    Vector3 at{rng_.Range(x0, x1), y, rng_.Range(z0, z1)};
                    // The pool is 14 by 8, so this leaves a margin of 3 around it. A rejected tree
                    // is not drawn again, so the park can hold fewer than 14, and its yaw draw is
                    // skipped too.
                    if (std::abs(at.x - cx) < 10 && std::abs(at.z - cz) < 7) continue;  // not in the pool
                    city_.props.push_back({Layout::PropKind::Tree, at, rng_.Range(0.0f, 360.0f)});
                }
                city_.props.push_back({Layout::PropKind::Bench, {cx, y, cz - 8}, 0});
                city_.props.push_back({Layout::PropKind::Bench, {cx, y, cz + 8}, 180});
                break;
            }
        }
    }

    // A bin, a hydrant or a bench on the pavement of a built block.
    void Furniture(const Layout::Block& b) {
        const float y = city_.pavementHeight;
        const int count = rng_.Range(1, 3);
        for (int k = 0; k < count; ++k) {
            const int side = rng_.Range(0, 4);
            // Keeping to the middle half of the side holds the pieces away from the corner lamps:
            // on a 46 wide side they are at least 11.5 from a corner.
            const float t = rng_.Range(0.25f, 0.75f);
            Vector3 at;
            float yaw = 0;
            switch (side) {
                case 0:
                    at = {Mathf::Lerp(b.minX, b.maxX, t), y, b.minZ + 0.7f};
                    yaw = 0;
                    break;
                case 1:
                    at = {Mathf::Lerp(b.minX, b.maxX, t), y, b.maxZ - 0.7f};
                    yaw = 180;
                    break;
                case 2:
                    at = {b.minX + 0.7f, y, Mathf::Lerp(b.minZ, b.maxZ, t)};
                    yaw = 90;
                    break;
                default:
                    at = {b.maxX - 0.7f, y, Mathf::Lerp(b.minZ, b.maxZ, t)};
                    yaw = 270;
                    break;
            }
            const Layout::PropKind kinds[] = {Layout::PropKind::Bin, Layout::PropKind::Hydrant,
                                              Layout::PropKind::Bench};
            city_.props.push_back({kinds[rng_.Range(0, 3)], at, yaw});
        }
    }

    // Tall buildings closing the city to the north, east and west.
    void Perimeter() {
        const float h = city_.half;
        const float east = ColumnStreet(kColumns - 1).at + ColumnStreet(kColumns - 1).halfWidth + 2;
        const float west = ColumnStreet(0).at - ColumnStreet(0).halfWidth - 2;
        const float north = RowStreet(kRows - 1).at + RowStreet(kRows - 1).halfWidth + 2;
        const float south = city_.waterfrontZ + 24;
        // Buildings 38 long at a step of 40 leave gaps of 2. The min trims the last one at the
        // boundary: it starts at z = 264 and ends at 300 instead of 302.
        for (float z = south; z < h; z += 40) {
            AddBuilding(-1, east, h, z, std::min(z + 38, h), rng_.Range(18.0f, 40.0f), false);
            AddBuilding(-1, -h, west, z, std::min(z + 38, h), rng_.Range(18.0f, 40.0f), false);
        }
        for (float x = west; x < east; x += 40) {
            // This row stops at the west and east lines because the side strips already fill the
            // corners up to z = h.
            AddBuilding(-1, x, std::min(x + 38, east), north, h, rng_.Range(18.0f, 45.0f), false);
        }
    }

    void Parking() {
        // Every free slot along the one-way streets, shuffled; the first are cars, the next bikes.
        struct Slot {
            Vector3 at;
            float yaw;
        };
        std::vector<Slot> slots;
        for (int i = 0; i < kColumns; ++i) {
            const Layout::Street& s = ColumnStreet(i);
            if (s.twoWay) continue;
            for (int j = 0; j + 1 < kRows; ++j) {
                const float z0 = RowStreet(j).at + RowStreet(j).halfWidth + 10,
                            z1 = RowStreet(j + 1).at - RowStreet(j + 1).halfWidth - 10;
                // A slot takes 6 of length at a step of 9. On column 1 between rows 0 and 1, z0 is
                // -152 and z1 is -126, so z takes -152, -143 and -134, and the two kerbs give six
                // slots.
                for (float z = z0; z + 6 <= z1; z += 9) {
                    slots.push_back({{s.at - s.halfWidth + 1.3f, 0, z + 3}, 0});
                    slots.push_back({{s.at + s.halfWidth - 1.3f, 0, z + 3}, 180});
                }
            }
        }
        for (int j = 0; j < kRows; ++j) {
            const Layout::Street& s = RowStreet(j);
            if (s.twoWay) continue;
            for (int i = 0; i + 1 < kColumns; ++i) {
                const float x0 = ColumnStreet(i).at + ColumnStreet(i).halfWidth + 10,
                            x1 = ColumnStreet(i + 1).at - ColumnStreet(i + 1).halfWidth - 10;
                for (float x = x0; x + 6 <= x1; x += 9) {
                    slots.push_back({{x + 3, 0, s.at - s.halfWidth + 1.3f}, 90});
                    slots.push_back({{x + 3, 0, s.at + s.halfWidth - 1.3f}, 270});
                }
            }
        }
        // A Fisher-Yates shuffle from the back. It draws from rng_, whereas the result of
        // std::shuffle may differ between standard libraries. The bound k has to be excluded, or
        // the first swap could reach past the end.
        for (size_t k = slots.size(); k > 1; --k) {
            std::swap(slots[k - 1], slots[static_cast<size_t>(rng_.Range(0, static_cast<int>(k)))]);
        }
        const size_t cars = 30, bikes = 12;
        // The min guards against a grid with too few slots; in that case the bikes would run short
        // before the cars.
        for (size_t k = 0; k < std::min(slots.size(), cars + bikes); ++k) {
            const bool bike = k >= cars;
            city_.parked.push_back({bike, rng_.Range(0, bike ? 3 : 7), slots[k].at, slots[k].yaw});
        }
    }

    void Points() {
        const float y = city_.pavementHeight;
        // Gun shops: in front of a building of four different built blocks, on the pavement.
        std::vector<int> built;
        for (size_t b = 0; b < city_.blocks.size(); ++b) {
            if (city_.blocks[b].kind == Layout::BlockKind::Buildings) built.push_back(static_cast<int>(b));
        }
        // Erasing the picked block keeps the picks distinct, and the loop ends early if there are
        // fewer than four built blocks.
        for (int k = 0; k < 4 && !built.empty(); ++k) {
            const size_t pick = static_cast<size_t>(rng_.Range(0, static_cast<int>(built.size())));
            const int blockIndex = built[pick];
            const Layout::Block& b = city_.blocks[static_cast<size_t>(blockIndex)];
            built.erase(built.begin() + static_cast<std::ptrdiff_t>(pick));
            const float cx = (b.minX + b.maxX) / 2;
            city_.gunShops.push_back({"GunShop" + std::to_string(k + 1), {cx, y, b.minZ + 1.6f}, 180});
            city_.policePosts.push_back({"Post" + std::to_string(k + 1), {cx + 5, y, b.minZ + 1.2f}, 180});
            // The building's front must lie on the inset line of the low z side, and its footprint
            // must reach within 1 of the block's middle. That 1 is half the gap: with the cut 3 to
            // the east, the west building qualifies, while the east one starts 4 from the middle
            // and does not.
            for (Layout::Building& building : city_.buildings) {
                const float front = building.box.center.z - building.box.size.z / 2;
                if (building.block == blockIndex &&
                    std::abs(front - (b.minZ + city_.pavementWidth + 1)) < 0.5f &&
                    std::abs(building.box.center.x - cx) < building.box.size.x / 2 + 1) {
                    building.shop = true;
                }
            }
        }
        // Spawn points: the central plaza, and the quay promenade.
        for (const Layout::Block& b : city_.blocks) {
            // Column 4, row 3 repeats the central cell set in Blocks; if the two disagree there
            // may be no street spawn. The loop runs before the harbour spawn is added because the
            // street spawn has to be element 0.
            if (b.kind == Layout::BlockKind::Plaza && b.column == 4 && b.row == 3) {
                const float cx = (b.minX + b.maxX) / 2, cz = (b.minZ + b.maxZ) / 2;
                city_.spawnPoints.push_back({"StreetSpawn", {cx, y + 0.05f, cz - 14}, 0});
                city_.healthBags.push_back({"HealthBag1", {cx + 6, y, cz - 18}, 0});
            }
        }
        city_.spawnPoints.push_back({"HarbourSpawn", {-40, y + 0.05f, city_.waterfrontZ + 8}, 0});
        // Health bags: plazas, the park and along the promenade.
        int n = static_cast<int>(city_.healthBags.size());
        for (const Layout::Block& b : city_.blocks) {
            const bool open = b.kind == Layout::BlockKind::Plaza || b.kind == Layout::BlockKind::Park;
            // The central plaza already has HealthBag1, so numbering goes on with 2 to 4 for the
            // other open blocks, then 5 and 6 for the promenade.
            if (!open || (b.column == 4 && b.row == 3)) continue;
            city_.healthBags.push_back(
                {"HealthBag" + std::to_string(++n), {b.minX + 6, y, (b.minZ + b.maxZ) / 2}, 0});
        }
        for (float x : {-200.0f, 120.0f}) {
            city_.healthBags.push_back(
                {"HealthBag" + std::to_string(++n), {x, y, city_.waterfrontZ + 14}, 0});
        }
    }

    void Traffic() {
        TrafficNetwork& net = city_.traffic;
        // Numbers run row by row, so junction (3, 2) is 23. The loop below pushes in the same
        // order, which makes the number the position in net.junctions.
        auto junctionIndex = [](int i, int j) { return j * kColumns + i; };
        for (int j = 0; j < kRows; ++j) {
            for (int i = 0; i < kColumns; ++i) {
                TrafficNetwork::Junction junction;
                junction.name = "Junction_" + std::to_string(i) + "_" + std::to_string(j);
                junction.position = {ColumnStreet(i).at, 0, RowStreet(j).at};
                net.junctions.push_back(junction);
            }
        }
        // One path per street segment, from the lower junction to the higher.
        auto addPath = [&](const Layout::Street& street, Vector3 from, Vector3 to, int lowJunction,
                           int highJunction, const std::string& name) {
            TrafficNetwork::Path path;
            path.name = name;
            path.mode = street.twoWay ? "TwoWay" : "OneWay";
            const int p = static_cast<int>(net.paths.size());
            const float length = Vec::Distance(from, to);
            // The spacing gives way so that both ends are met exactly: a 40 long path is 3.33
            // spacings, rounded to 3, so it gets 4 nodes 13.3 apart. The minimum of 2 keeps count
            // - 1 above zero and gives the two junctions separate end nodes.
            const int count = std::max(2, static_cast<int>(std::lround(length / kNodeSpacing)) + 1);
            for (int k = 0; k < count; ++k) {
                TrafficNetwork::Node node;
                node.name = std::to_string(k + 1);
                node.path = p;
                node.position = Vec::Lerp(from, to, static_cast<float>(k) / static_cast<float>(count - 1));
                node.halfWidth = street.halfWidth;
                // Taken before the push, so it is this node's own index. The nodes of a path are
                // pushed back to back, which is why index - 1 and index + 1 are its neighbours.
                const int index = static_cast<int>(net.nodes.size());
                // A link marked true holds a junction number; one marked false holds a node index.
                node.previous =
                    k == 0 ? TrafficNetwork::Link{true, lowJunction} : TrafficNetwork::Link{false, index - 1};
                node.next = k == count - 1 ? TrafficNetwork::Link{true, highJunction}
                                           : TrafficNetwork::Link{false, index + 1};
                path.nodes.push_back(index);
                net.nodes.push_back(node);
            }
            net.paths.push_back(path);
            return p;
        };
        // east[i][j]: the path between junctions (i, j) and (i + 1, j); north[i][j]: between (i, j) and (i, j
        // + 1).
        std::vector<int> east(kColumns * kRows, -1), north(kColumns * kRows, -1);
        for (int j = 0; j < kRows; ++j) {
            const Layout::Street& s = RowStreet(j);
            for (int i = 0; i + 1 < kColumns; ++i) {
                const Vector3 from{ColumnStreet(i).at + ColumnStreet(i).halfWidth + kJunctionClearance, 0,
                                   s.at};
                const Vector3 to{ColumnStreet(i + 1).at - ColumnStreet(i + 1).halfWidth - kJunctionClearance,
                                 0, s.at};
                east[static_cast<size_t>(junctionIndex(i, j))] =
                    addPath(s, from, to, junctionIndex(i, j), junctionIndex(i + 1, j),
                            "PathEast_" + std::to_string(i) + "_" + std::to_string(j));
            }
        }
        for (int i = 0; i < kColumns; ++i) {
            const Layout::Street& s = ColumnStreet(i);
            for (int j = 0; j + 1 < kRows; ++j) {
                const Vector3 from{s.at, 0, RowStreet(j).at + RowStreet(j).halfWidth + kJunctionClearance};
                const Vector3 to{s.at, 0,
                                 RowStreet(j + 1).at - RowStreet(j + 1).halfWidth - kJunctionClearance};
                const int low = junctionIndex(i, j), high = junctionIndex(i, j + 1);
                // The north row runs east only, so the east avenue's last block would lead drivers
                // into a corner with no way on: it carries them south only, out of the corner.
                if (i == kColumns - 1 && j + 2 == kRows) {
                    // Changing a copy leaves the avenue two-way in the layout. Ends and junctions
                    // are swapped because a one-way path runs from its first node to its last, but
                    // it stays filed under the low junction so that the lookup below finds it.
                    Layout::Street southOnly = s;
                    southOnly.twoWay = false;
                    north[static_cast<size_t>(low)] =
                        addPath(southOnly, to, from, high, low,
                                "PathSouth_" + std::to_string(i) + "_" + std::to_string(j + 1));
                    continue;
                }
                north[static_cast<size_t>(low)] = addPath(
                    s, from, to, low, high, "PathNorth_" + std::to_string(i) + "_" + std::to_string(j));
            }
        }
        // Junction ways: east, north, west, south, those that exist.
        for (int j = 0; j < kRows; ++j) {
            for (int i = 0; i < kColumns; ++i) {
                TrafficNetwork::Junction& junction = net.junctions[static_cast<size_t>(junctionIndex(i, j))];
                int alongX = 0, alongZ = 0;
                const int here = junctionIndex(i, j);
                // Adds the end node where a path touches this junction. Checking the front node's
                // link, not assuming a direction, also covers the reversed corner block. The way's
                // position becomes a bit in its axis mask: with four ways, alongX is 5 (bits 0 and
                // 2) and alongZ is 10 (bits 1 and 3).
                auto way = [&](int path, bool xAxis) {
                    // The value -1 marks a side without a path, at the edge of the grid.
                    if (path < 0) return;
                    const auto& nodes = net.paths[static_cast<size_t>(path)].nodes;
                    const bool first = net.nodes[static_cast<size_t>(nodes.front())].previous ==
                                       TrafficNetwork::Link{true, here};
                    junction.ways.push_back(first ? nodes.front() : nodes.back());
                    junction.wayModes.push_back(net.paths[static_cast<size_t>(path)].mode == "TwoWay" ? 1
                                                                                                      : 0);
                    (xAxis ? alongX : alongZ) |= 1 << (junction.ways.size() - 1);
                };
                // Bits follow the ways that exist, not fixed directions. On the west edge, between
                // the corners, south moves up to bit 2, so alongX is 1 and alongZ is 6.
                way(east[static_cast<size_t>(here)], true);
                way(north[static_cast<size_t>(here)], false);
                way(i > 0 ? east[static_cast<size_t>(junctionIndex(i - 1, j))] : -1, true);
                way(j > 0 ? north[static_cast<size_t>(junctionIndex(i, j - 1))] : -1, false);
                const bool avenue = ColumnStreet(i).twoWay || RowStreet(j).twoWay;
                // The grid's corners have two ways and crossings of two side streets touch no
                // avenue, so both go without lights.
                if (avenue && junction.ways.size() >= 3 && alongX && alongZ) {
                    junction.lights = true;
                    junction.phases = {alongX, alongZ};
                    // Gives 10, 12 or 14. The draw is made for lit junctions alone, so changing
                    // which ones are lit shifts the later draws.
                    junction.phaseTime = 10 + 2 * static_cast<float>(rng_.Range(0, 3));
                    for (int w : junction.ways) {
                        TrafficNetwork::Node& node = net.nodes[static_cast<size_t>(w)];
                        // For traffic arriving along +z, toward is (0, 0, 1) and right is (1, 0,
                        // 0). The lamp stands 1.2 beyond the kerb on that side, 9.2 from the
                        // centre line of an avenue.
                        const Vector3 toward = Vec::Normalize(junction.position - node.position);
                        const Vector3 right{toward.z, 0, -toward.x};
                        node.lamp = true;
                        node.lampPosition = node.position + right * (node.halfWidth + 1.2f) +
                                            Vector3{0, city_.pavementHeight, 0};
                    }
                }
            }
        }
    }

    CityRandom rng_;
    Layout city_;
};
}  // namespace

CityLayout CityGenerator::Generate(std::uint64_t seed) {
    return Generator(seed).Run();
}

}  // namespace hc
