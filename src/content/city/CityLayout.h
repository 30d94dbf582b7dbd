#pragma once
// What the generator decides about a city, as plain data: the street grid, the blocks and their
// buildings, the waterfront, the props, the parked vehicles, the special points and the traffic
// network. The builder turns it into scene objects; tests read it directly.
//
// Frame: y up, the land's street level at y = 0, the city spanning [-half, half] on x and z with
// the harbour to the south (low z).
#include <cstdint>
#include <string>
#include <vector>

#include "content/city/TrafficNetwork.h"
#include "platform/math/Types.h"

namespace hc {

class CityLayout {
  public:
    struct Box {
        Vector3 center{0, 0, 0};
        Vector3 size{1, 1, 1};
        float yaw = 0;  // degrees
    };
    enum class BlockKind { Buildings, Warehouses, Plaza, Park };
    struct Block {
        int column = 0, row = 0;
        float minX = 0, maxX = 0, minZ = 0, maxZ = 0;  // kerb to kerb, pavement included
        BlockKind kind = BlockKind::Buildings;
    };
    struct Building {
        Box box;
        int block = 0;
        Color color{0.8f, 0.8f, 0.8f, 1};
        bool shop = false;
    };
    enum class PropKind { Lamp, Bench, Bin, Hydrant, Bollard, Tree, Fountain };
    struct Prop {
        PropKind kind = PropKind::Lamp;
        Vector3 position{0, 0, 0};
        float yaw = 0;
    };
    struct Parked {
        bool bike = false;
        int style = 0;
        Vector3 position{0, 0, 0};
        float yaw = 0;
    };
    struct Point {
        std::string name;
        Vector3 position{0, 0, 0};
        float yaw = 0;
    };
    struct Street {
        bool alongZ = false;  // runs north-south (constant x) or east-west (constant z)
        float at = 0;         // its x or z
        float halfWidth = 6;
        bool twoWay = false;
    };

    std::uint64_t seed = 0;
    float half = 300;
    float waterfrontZ = -200;  // where the land ends and the harbour begins
    float pavementHeight = 0.15f;
    float pavementWidth = 3;

    std::vector<Street> streets;
    std::vector<Block> blocks;
    std::vector<Building> buildings;
    std::vector<Box> piers;  // quays reaching into the harbour, walkable
    Box harbourWater;        // the solid water surface ("Water")
    Box pool;                // the swimming pool's water, floor to surface: its volume ("pool")
    std::vector<Prop> props;
    std::vector<Parked> parked;
    std::vector<Point> gunShops;     // "GunShopingPoint" volumes
    std::vector<Point> healthBags;   // "healthBag" pickups
    std::vector<Point> spawnPoints;  // [0] among the streets, [1] by the harbour
    std::vector<Point> policePosts;  // where posted police stand
    std::vector<Point> waypoints;    // a route along the waterfront
    TrafficNetwork traffic;

    // A fingerprint of everything above: equal layouts, equal digests.
    std::uint64_t Digest() const;
    // Counts for reports.
    int CountProps(PropKind kind) const;
    int CountParked(bool bikes) const;
};

}  // namespace hc
