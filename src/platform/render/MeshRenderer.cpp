/*
 * Ties a mesh to the render world while its component is enabled, and supplies the renderer's
 * private material and its world box. Both EngineEnable and EngineDisable do nothing when no
 * RenderWorld exists.
 */
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace hc {

Material& MeshRenderer::material() {
    if (!ownMaterial_) {
        sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
        ownMaterial_ = true;
    }
    return *sharedMaterial;
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform& t = transform();
    if (!mesh) return Bounds{t.Position(), Vector3{0, 0, 0}};
    const Bounds& local = mesh->bounds();
    // Box of a rotated, scaled box: centre moved, extents through |R S|.
    const glm::mat3 r = glm::mat3_cast(t.Rotation());
    const Vector3 scale = t.LossyScale();
    Vector3 extents{0, 0, 0};
    for (int col = 0; col < 3; ++col) {
        // The absolute value keeps turned or mirrored axes from cancelling out. A unit box turned
        // 45 degrees about Y has x and z extents of 0.707 * 0.5 + 0.707 * 0.5 = 0.707.
        extents += glm::abs(r[col] * scale[col]) * local.extents[col];
    }
    return Bounds{t.TransformPoint(local.center), extents};
}

void MeshRenderer::EngineEnable() {
    if (RenderWorld* world = RenderWorld::Current()) world->Register(*this);
}

void MeshRenderer::EngineDisable() {
    if (RenderWorld* world = RenderWorld::Current()) world->Unregister(*this);
}

}  // namespace hc
