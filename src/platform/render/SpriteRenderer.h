#pragma once
// A flat picture in the world (2D props, markers): a quad facing -Z sized by the picture's
// pixels / pixelsPerUnit, drawn blended and unlit, seen from both sides.
#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/math/Types.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace hc {

class SpriteRenderer : public Component {
  public:
    std::shared_ptr<Texture> sprite;
    Color color{1, 1, 1, 1};
    float pixelsPerUnit = 100;
    bool flipX = false;
    bool flipY = false;

    // Shows the picture registered under that resource path (TextureLibrary); false, and the
    // sprite unchanged, when there is none.
    bool SetSprite(std::string_view resourcePath);
    // World units before the transform's scale; zero without a sprite.
    Vector2 Size() const;
    // What the renderer draws it with (kept in step with sprite and colour).
    const Material& DrawMaterial() const;

  protected:
    // Registration with the render world, which a subclass cannot skip.
    void EngineEnable() final;
    void EngineDisable() final;

  private:
    friend class RenderWorld;
    int renderSlot_ = -1;
    mutable Material material_;
};

}  // namespace hc
