/*
 * Creates the object that shows skid marks, with its renderer, material and Skidmarks component.
 */
#include "content/cars/SkidmarkLayer.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "traffic/Skidmarks.h"

namespace hc {

GameObject& AddSkidmarks(Engine& engine) {
    GameObject& o = engine.CreateGameObject("Skidmarks");
    // Rubber: dark, a little see-through even where the mark is strongest.
    static const auto rubber = [] {
        auto m = std::make_shared<Material>(Color{0.12f, 0.12f, 0.12f, 0.85f}, "skidmarks");
        m->blend = MaterialBlend::Transparent;
        m->doubleSided = true;
        return m;
    }();
    // The renderer starts without a mesh and is in place before Skidmarks is added. The material
    // is static, so later calls share the first one.
    auto& renderer = o.AddComponent<MeshRenderer>(nullptr, rubber);
    renderer.castShadows = false;
    o.AddComponent<Skidmarks>();
    return o;
}

}  // namespace hc
