/*
 * Forwards static queries to the current navigation world, resetting the result first so that a
 * call without a world leaves no stale values in it.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavServiceLookup.h"
#include "platform/nav/NavWorld.h"

namespace hc {

// Area 1 gives 1 and area 3 gives 4; anything outside 1 to 16 gives the empty mask.
int NavMesh::AreaMask(int area) {
    return area >= 1 && area <= 16 ? 1 << (area - 1) : 0;
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    NavWorld* world = NavServiceLookup::CurrentWorld();
    return world && world->Sample(source, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    path = NavMeshPath{};
    NavWorld* world = NavServiceLookup::CurrentWorld();
    return world && world->CalculatePath(source, target, areaMask, path);
}

}  // namespace hc
