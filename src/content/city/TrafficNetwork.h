#pragma once
// The city's traffic network as plain data: paths of nodes along the lanes of every street, linked
// previous / next (a link may point at a junction), with the road's half-width at each node; and
// junctions at the crossings, each connecting up to four ways (the end node of a path next to it),
// with their light phases. The traffic components are made from it later.
//
// Conventions the traffic relies on: a path's nodes are named "1", "2", ... in path order, so a way
// whose node is named "1" leaves the junction along the path (following next links); the ways of a
// junction are listed east, north, west, south (those that exist); a phase is a bit mask of ways
// (bit k is way k+1) that are green together.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Types.h"

namespace hc {

class TrafficNetwork {
  public:
    struct Link {
        bool junction = false;
        int index = -1;  // into nodes or junctions
        bool Valid() const { return index >= 0; }
        bool operator==(const Link&) const = default;
    };
    struct Node {
        std::string name;
        int path = -1;
        Vector3 position{0, 0, 0};
        Link previous, next;
        float halfWidth = 5;
        bool lamp = false;  // a traffic light shows this node's light
        Vector3 lampPosition{0, 0, 0};
    };
    struct Path {
        std::string name;
        std::string mode = "OneWay";  // "OneWay" or "TwoWay"
        std::vector<int> nodes;
    };
    struct Junction {
        std::string name;
        Vector3 position{0, 0, 0};
        std::vector<int> ways;      // node indices, 1 to 4 of them
        std::vector<int> wayModes;  // per way: 1 two-way, 0 one-way
        bool lights = false;
        std::vector<int> phases;  // bit masks of the ways green together
        float phaseTime = 12;     // seconds of green per phase
    };

    std::vector<Node> nodes;
    std::vector<Path> paths;
    std::vector<Junction> junctions;

    // "NextPoint" when the node's next link is a junction, else "PreviousPoint".
    std::string NodeState(int node) const;
    // Every structural fault found, as readable lines; empty when the network is sound.
    std::vector<std::string> Check() const;
    std::uint64_t Digest() const;
};

}  // namespace hc
