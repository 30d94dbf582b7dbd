#pragma once
// Triangle mesh collider. Meant for static scenery; on a dynamic rigid body the convex hull of the
// vertices is used instead. Meshes are shared: copies of one object reuse the same acceleration
// structure.
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/TriangleMesh.h"

namespace hc {

class MeshCollider : public Collider {
  public:
    std::shared_ptr<const TriangleMesh> mesh;

    Bounds WorldBounds() const override;
    ColliderShape ShapeType() const override { return ColliderShape::Mesh; }
};

}  // namespace hc
