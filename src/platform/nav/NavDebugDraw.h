#pragma once
// Line lists a renderer can draw over the scene to show the navigation state (two points per segment).
#include <vector>

#include "platform/math/Types.h"

namespace hc {

struct NavDebugDraw {
    // Edges between neighbouring polygons, and edges where the mesh ends.
    std::vector<Vector3> polygonEdges;
    std::vector<Vector3> boundaryEdges;
    // The remaining path of every agent that has one, from the agent to its path end.
    std::vector<Vector3> agentPaths;
    // The circles agents steer around, one ring per obstacle.
    std::vector<Vector3> obstacles;

    void Clear() {
        polygonEdges.clear();
        boundaryEdges.clear();
        agentPaths.clear();
        obstacles.clear();
    }
};

}  // namespace hc
