#pragma once
// Draws a mesh with a material at its object's transform. Renderers that share a mesh and a
// material are drawn together in one instanced batch, so thousands of identical props cost a
// handful of draws; asking for material() gives this renderer its own copy (it then batches only
// with itself).
#include <memory>

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace hc {

class MeshRenderer : public Component {
  public:
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;
    bool castShadows = true;
    bool receiveShadows = true;

    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> mat)
        : mesh(std::move(m)), sharedMaterial(std::move(mat)) {}

    // This renderer's own material: copied from the shared one on first use (a change then
    // affects only this renderer). Creates a white material when there is none.
    Material& material();
    bool HasOwnMaterial() const { return ownMaterial_; }
    // World-space box around the mesh as placed now (empty at the object's position without a mesh).
    Bounds WorldBounds() const;

  protected:
    // Registration with the render world, which a subclass cannot skip.
    void EngineEnable() final;
    void EngineDisable() final;

  private:
    friend class RenderWorld;
    int renderSlot_ = -1;
    bool ownMaterial_ = false;
};

}  // namespace hc
