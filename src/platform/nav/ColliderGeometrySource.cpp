/*
 * Turns the scene's colliders into world-space triangles for the navigation bake. Collect drops
 * colliders that IsBakeInput refuses, asks AreaOf whether the rest are ground or obstacle, and
 * picks a helper by concrete type. The helper moves the local shape into world space and hands it
 * to NavBakeGeometry as one group. Both questions are answered by walking up the parents, so a
 * component on a parent governs the colliders below it.
 */
#include "platform/nav/ColliderGeometrySource.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavBakeGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace hc {
namespace {

// Looks at the start object first and then upwards, so the nearest enabled component wins. A
// disabled one is passed over and the search goes on behind it.
template <class T>
T* EnabledInParents(Transform& start) {
    for (Transform* t = &start; t; t = t->Parent()) {
        for (T* c : t->gameObject().GetComponents<T>()) {
            if (c->IsEnabled()) return c;
        }
    }
    return nullptr;
}

void AddBoxCollider(const BoxCollider& box, int area, NavBakeGeometry& out) {
    const Transform& t = box.transform();
    Vector3 corners[8];
    // Bit 0 of i chooses the x side, bit 1 y and bit 2 z, which is the corner order AddBox
    // expects: i = 5 is +x, -y, +z. Moving each corner on its own carries the rotation and scale
    // into the result.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local =
            box.center +
            box.size * 0.5f * Vector3{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
        corners[i] = t.TransformPoint(local);
    }
    out.AddBox(corners, area);
}

void AddSphereCollider(const SphereCollider& sphere, int area, NavBakeGeometry& out) {
    out.AddSphere(sphere.transform().TransformPoint(sphere.center), sphere.WorldRadius(), area);
}

void AddCapsuleCollider(const CapsuleCollider& capsule, int area, NavBakeGeometry& out) {
    const Transform& t = capsule.transform();
    const float radius = capsule.WorldRadius();
    // A capsule is never shorter than its two caps together: radius 0.5 with height 0.6 is taken
    // as height 1, ending 0.5 either side of the centre. The cylinder spans the full height with
    // flat ends, so it covers the rounded caps too.
    const float height = std::max(capsule.WorldHeight(), 2.0f * radius);
    Vector3 axis{0, 0, 0};
    // 0, 1 and 2 select x, y and z; the clamp keeps any other value from indexing outside the
    // vector.
    axis[std::clamp(capsule.direction, 0, 2)] = 1.0f;
    const Vector3 center = t.TransformPoint(capsule.center);
    const Vector3 dir = Vec::Normalize(t.TransformDirection(axis));
    out.AddCylinder(center - dir * (height * 0.5f), center + dir * (height * 0.5f), radius, area);
}

void AddMeshCollider(const MeshCollider& meshCollider, int area, NavBakeGeometry& out) {
    if (!meshCollider.mesh) return;
    const Transform& t = meshCollider.transform();
    std::vector<Vector3> world;
    world.reserve(meshCollider.mesh->vertices.size());
    // Every vertex is kept, in order, because the mesh indices refer to positions in this list.
    for (const Vector3& v : meshCollider.mesh->vertices) world.push_back(t.TransformPoint(v));
    // Authored ground meshes come with either winding.
    out.AddMesh(world, meshCollider.mesh->indices, area, area > 0);
}

}  // namespace

bool ColliderGeometrySource::IsBakeInput(const Collider& collider) {
    if (!collider.IsActiveAndEnabled() || collider.isTrigger || collider.IsDestroying()) return false;
    Transform& t = collider.transform();
    // Only the nearest enabled body is asked, so a collider on a kinematic body stays in the bake
    // even when a parent further up has a dynamic one.
    if (Rigidbody* body = EnabledInParents<Rigidbody>(t); body && !body->isKinematic) return false;
    if (EnabledInParents<NavMeshAgent>(t) || EnabledInParents<NavMeshObstacle>(t)) return false;
    return true;
}

// The clamp keeps a marked collider walkable and within the areas NavMesh::AreaMask has bits for:
// a marker with area 0 counts as 1, and 20 counts as 16. Only a collider with no enabled marker
// gets 0, the obstacle value.
int ColliderGeometrySource::AreaOf(const Collider& collider) {
    NavMeshArea* marker = EnabledInParents<NavMeshArea>(collider.transform());
    return marker ? std::clamp(marker->area, 1, 16) : 0;
}

void ColliderGeometrySource::Collect(Engine& engine, NavBakeGeometry& out) {
    for (Collider* collider : engine.FindObjectsOfType<Collider>()) {
        if (!IsBakeInput(*collider)) continue;
        const int area = AreaOf(*collider);
        if (auto* box = dynamic_cast<const BoxCollider*>(collider)) {
            AddBoxCollider(*box, area, out);
        } else if (auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
            AddSphereCollider(*sphere, area, out);
        } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
            AddCapsuleCollider(*capsule, area, out);
        } else if (auto* mesh = dynamic_cast<const MeshCollider*>(collider)) {
            AddMeshCollider(*mesh, area, out);
        }
    }
}

}  // namespace hc
