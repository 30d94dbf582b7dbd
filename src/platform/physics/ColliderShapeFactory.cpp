/*
 * Turns collider fields into Bullet shapes in two stages: ParamsOf copies the fields that matter
 * into a comparable value, and Build makes a new shape from it. Triangle meshes that are not
 * convex share one tree per TriangleMesh through meshes_. The Built result holds a reference to
 * that entry, which is how ReleaseUnused tells the entries still needed from the rest.
 */
#include "platform/physics/ColliderShapeFactory.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace hc {

// The tree reads the array, and the array points into the vertices and indices of the mesh.
// Members are destroyed in reverse order, so this order lets the tree go before the data it reads.
struct ColliderShapeFactory::MeshEntry {
    std::shared_ptr<const TriangleMesh> mesh;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
};

ColliderShapeFactory::ColliderShapeFactory() = default;
ColliderShapeFactory::~ColliderShapeFactory() = default;

namespace {
constexpr float kMinSize = 1e-4f;
constexpr float kMargin = 0.04f;

// Bullet reads vertices by index without a range check, so one bad index rejects the whole mesh.
// One or two left-over indices pass; the division by 3 in SharedMesh drops them.
bool ValidMesh(const TriangleMesh& mesh) {
    if (mesh.indices.size() < 3 || mesh.vertices.empty()) return false;
    for (std::uint32_t i : mesh.indices) {
        if (i >= mesh.vertices.size()) return false;
    }
    return true;
}
}  // namespace

// Without a parent the local scale is the lossy scale. The absolute value makes -2 count as 2; the
// overload below stores its scale as given, and a negative one would shrink a box to the minimum
// size in Build.
ColliderShapeFactory::Params ColliderShapeFactory::ParamsOf(const Collider& collider, bool onBody) {
    const Transform& t = collider.gameObject().transform();
    return ParamsOf(collider, onBody, glm::abs(t.Parent() ? t.LossyScale() : t.LocalScale()));
}

ColliderShapeFactory::Params ColliderShapeFactory::ParamsOf(const Collider& collider, bool onBody,
                                                            const Vector3& scale) {
    Params p;
    p.type = collider.ShapeType();
    p.scale = scale;
    switch (p.type) {
        case ColliderShape::Box: {
            const auto& box = static_cast<const BoxCollider&>(collider);
            p.center = box.center;
            p.dims = box.size;
            break;
        }
        case ColliderShape::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            p.center = sphere.center;
            p.dims = Vector3{sphere.radius, 0, 0};
            break;
        }
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            p.center = capsule.center;
            // The direction travels as a float; 0, 1 and 2 are exact, so Build can cast it back to
            // an int.
            p.dims = Vector3{capsule.radius, capsule.height,
                             static_cast<float>(std::clamp(capsule.direction, 0, 2))};
            break;
        }
        case ColliderShape::Mesh: {
            const auto& meshCollider = static_cast<const MeshCollider&>(collider);
            // Compared by address, so assigning another mesh object changes the Params, while
            // equal contents in a different object do not count as the same.
            p.mesh = meshCollider.mesh.get();
            p.convex = onBody;
            break;
        }
    }
    return p;
}

// The entry owns the mesh as well, so the address used as key cannot be reused by another mesh
// while it is in the map. The mesh must have passed ValidMesh, since the address of vertex 0 is
// taken.
std::shared_ptr<ColliderShapeFactory::MeshEntry> ColliderShapeFactory::SharedMesh(
    const std::shared_ptr<const TriangleMesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) return it->second;
    auto entry = std::make_shared<MeshEntry>();
    entry->mesh = mesh;
    // Bullet reads the mesh in place: Vector3 is three packed floats, indices are 32-bit.
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    entry->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh->indices.size() / 3),
        reinterpret_cast<int*>(const_cast<std::uint32_t*>(mesh->indices.data())),
        3 * static_cast<int>(sizeof(int)), static_cast<int>(mesh->vertices.size()),
        const_cast<float*>(&mesh->vertices[0].x), static_cast<int>(sizeof(Vector3)));
    entry->bvh = std::make_unique<btBvhTriangleMeshShape>(entry->array.get(), true);
    meshes_.emplace(mesh.get(), entry);
    return entry;
}

ColliderShapeFactory::Built ColliderShapeFactory::Build(const Params& p, const Collider& collider) {
    Built out;
    const Vector3& s = p.scale;
    switch (p.type) {
        case ColliderShape::Box: {
            Vector3 half = glm::max(glm::abs(p.dims) * s * 0.5f, Vector3{kMinSize, kMinSize, kMinSize});
            auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
            // Bullet takes a box's margin from inside its extents, so it has to stay well below
            // the smallest one: a half extent of 0.05 gives 0.01, and from 0.2 upwards the cap of
            // 0.04 applies.
            box->setMargin(std::min(kMargin, 0.2f * std::min({half.x, half.y, half.z})));
            out.shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere: {
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 with scale (1, 3, 2)
            // gives 1.5.
            float r = std::max(std::abs(p.dims.x) * std::max({s.x, s.y, s.z}), kMinSize);
            out.shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ColliderShape::Capsule: {
            int axis = static_cast<int>(p.dims.z);
            float r = std::max(std::abs(p.dims.x) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]), kMinSize);
            float h = std::abs(p.dims.y) * s[axis];
            // Bullet wants the length between the cap centres, not the total: height 2 and radius
            // 0.5 at unit scale give 1. With nothing left between the caps, a sphere is built.
            float cylinder = h - 2.0f * r;
            if (cylinder <= kMinSize) {
                out.shape = std::make_unique<btSphereShape>(r);
            } else if (axis == 0) {
                out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            } else if (axis == 1) {
                out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            } else {
                out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            }
            break;
        }
        case ColliderShape::Mesh: {
            const auto& meshCollider = static_cast<const MeshCollider&>(collider);
            const auto& mesh = meshCollider.mesh;
            // An unusable mesh still yields a shape, one that collides with nothing. Only a mesh
            // that is set but invalid is logged; an unset one is silent.
            if (!mesh || !ValidMesh(*mesh)) {
                if (mesh)
                    Log::Warning("mesh collider '", collider.gameObject().name, "' has an invalid mesh");
                out.shape = std::make_unique<btEmptyShape>();
                break;
            }
            btVector3 scale(std::max(s.x, kMinSize), std::max(s.y, kMinSize), std::max(s.z, kMinSize));
            if (p.convex) {
                // The hull shape copies the vertices, so it needs no keepAlive, unlike the scaled
                // shape below, which only points at the shared tree.
                auto hull = std::make_unique<btConvexHullShape>(&mesh->vertices[0].x,
                                                                static_cast<int>(mesh->vertices.size()),
                                                                static_cast<int>(sizeof(Vector3)));
                hull->optimizeConvexHull();
                hull->setLocalScaling(scale);
                out.shape = std::move(hull);
            } else {
                auto entry = SharedMesh(mesh);
                out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(entry->bvh.get(), scale);
                out.keepAlive = entry;
            }
            break;
        }
    }
    return out;
}

// A count of one means that only the map holds the entry. The other references are the keepAlive
// handles, so whoever owns a shape must hold its handle for as long as the shape lives.
void ColliderShapeFactory::ReleaseUnused() {
    std::erase_if(meshes_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

}  // namespace hc
