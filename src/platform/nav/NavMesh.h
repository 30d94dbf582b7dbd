#pragma once
// Queries on the navigation mesh of the running scene (through the engine's navigation service).
#include "platform/math/Types.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"

namespace hc {

class NavMesh {
  public:
    static constexpr int AllAreas = -1;

    // Bit of an area in an area mask (areas are numbered from 1).
    static int AreaMask(int area);
    // Nearest point of the mesh within `maxDistance` of `source`, on polygons whose area is in `areaMask`.
    // False (and an empty hit) when there is none or no mesh.
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);
    // Plans between two points; both are first snapped to the mesh near them. False when no path
    // starts (the path is then Invalid); a destination that cannot be reached gives a Partial path.
    static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
};

}  // namespace hc
