#pragma once
// Bakes bake geometry into a tiled Detour navigation mesh. Internal to the navigation service.
#include "platform/nav/NavBakeGeometry.h"
#include "platform/nav/NavMeshBakeSettings.h"

class dtNavMesh;

namespace hc {

class NavMeshBuilder {
  public:
    struct Stats {
        int tiles = 0;
        int polygons = 0;
        double milliseconds = 0;
    };

    // The new mesh (free with dtFreeNavMesh), or null when nothing in the geometry is walkable.
    static dtNavMesh* Build(const NavBakeGeometry& geometry, const NavMeshBakeSettings& settings,
                            Stats& stats);
};

}  // namespace hc
