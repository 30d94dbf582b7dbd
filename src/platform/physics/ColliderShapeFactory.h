#pragma once
// Builds Bullet shapes from collider fields; shares the acceleration structure of each triangle mesh.
// Internal to the physics service.
#include <memory>
#include <unordered_map>

#include "platform/math/Types.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TriangleMesh.h"

class btCollisionShape;
class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;

namespace hc {

class ColliderShapeFactory {
  public:
    // Everything a shape is built from; a change of any field means a new shape.
    struct Params {
        ColliderShape type = ColliderShape::Box;
        Vector3 center{0, 0, 0};
        Vector3 dims{0, 0, 0};  // box size; sphere (radius); capsule (radius, height, direction)
        Vector3 scale{1, 1, 1};
        const TriangleMesh* mesh = nullptr;
        bool convex = false;  // meshes on rigid bodies use their convex hull
        bool operator==(const Params&) const = default;
    };
    struct Built {
        std::unique_ptr<btCollisionShape> shape;
        std::shared_ptr<void> keepAlive;  // the shared mesh data a scaled mesh shape points into
    };

    ColliderShapeFactory();
    ~ColliderShapeFactory();
    ColliderShapeFactory(const ColliderShapeFactory&) = delete;
    ColliderShapeFactory& operator=(const ColliderShapeFactory&) = delete;

    static Params ParamsOf(const Collider& collider, bool onBody);
    // The same with the object's lossy scale already known (it changes only when the transform moves).
    static Params ParamsOf(const Collider& collider, bool onBody, const Vector3& scale);
    Built Build(const Params& params, const Collider& collider);
    // Drops shared meshes no shape uses any more.
    void ReleaseUnused();

  private:
    struct MeshEntry;
    std::shared_ptr<MeshEntry> SharedMesh(const std::shared_ptr<const TriangleMesh>& mesh);
    std::unordered_map<const TriangleMesh*, std::shared_ptr<MeshEntry>> meshes_;
};

}  // namespace hc
