/*
 * Looks up a sprite by path, derives its world size from its pixels and refreshes a cached
 * material from the public fields on each request. Enabling and disabling the component adds it to
 * and removes it from the current render world, if there is one.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/render/RenderWorld.h"
#include "platform/render/TextureLibrary.h"

namespace hc {

bool SpriteRenderer::SetSprite(std::string_view resourcePath) {
    std::shared_ptr<Texture> found = TextureLibrary::Find(resourcePath);
    if (!found) return false;
    sprite = std::move(found);
    return true;
}

Vector2 SpriteRenderer::Size() const {
    if (!sprite) return {0, 0};
    // The floor keeps a zero or negative pixelsPerUnit from breaking the division; at 100, a 200 x
    // 50 picture measures 2 x 0.5.
    const float ppu = std::max(pixelsPerUnit, 1e-3f);
    return {static_cast<float>(sprite->width()) / ppu, static_cast<float>(sprite->height()) / ppu};
}

const Material& SpriteRenderer::DrawMaterial() const {
    material_.color = color;
    material_.mainTexture = sprite;
    material_.blend = MaterialBlend::Transparent;
    material_.unlit = true;
    material_.doubleSided = true;
    return material_;
}

void SpriteRenderer::EngineEnable() {
    if (RenderWorld* world = RenderWorld::Current()) world->Register(*this);
}

void SpriteRenderer::EngineDisable() {
    if (RenderWorld* world = RenderWorld::Current()) world->Unregister(*this);
}

}  // namespace hc
