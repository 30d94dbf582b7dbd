#pragma once
// Parameters of the navigation bake, set on the navigation service before a scene loads.

namespace hc {

struct NavMeshBakeSettings {
    // The agent the mesh is built for: walls are kept this far away, ceilings this high.
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    // Highest step walked over, and steepest walkable slope in degrees.
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    // Voxel size of the bake. Walls are kept agentRadius rounded up to whole cells away (0.6 for the
    // defaults); a finer grid is more exact but bakes slower (0.2: about 2.5 times the time).
    // Surfaces come out up to one cell height above the true ground.
    float cellSize = 0.3f;
    float cellHeight = 0.1f;
    // Edge length of a tile in world units; tiles are baked in parallel.
    float tileSize = 48.0f;
    // Walkable patches smaller than this (square units) are dropped.
    float minRegionArea = 2.0f;
    // Worker threads for the bake; 0 uses every hardware thread.
    int threads = 0;
};

}  // namespace hc
