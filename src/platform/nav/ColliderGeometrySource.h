#pragma once
// Bake input from the physics colliders of the scene: colliders under a NavMeshArea are walkable
// ground of that area; every other enabled, solid collider that does not move with a dynamic rigid
// body is an obstacle. Objects carrying a navigation agent or obstacle are left out (they move).
#include "platform/nav/NavGeometrySource.h"

namespace hc {

class Collider;

class ColliderGeometrySource : public NavGeometrySource {
  public:
    void Collect(Engine& engine, NavBakeGeometry& out) override;

    // Whether a collider goes into the bake at all, and its area (0: obstacle).
    static bool IsBakeInput(const Collider& collider);
    static int AreaOf(const Collider& collider);
};

}  // namespace hc
