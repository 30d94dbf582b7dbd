#pragma once
// A texture a camera draws into (the minimap). It has no pixels in memory: the renderer owns its
// image, and UI images show it through its id like any texture.
#include <memory>

#include "platform/render/Texture.h"

namespace hc {

class RenderTexture final : public Texture {
  public:
    // Null for a size outside 1..Texture::kMaxSize.
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24);

    int depthBits() const { return depthBits_; }
    bool IsRenderTarget() const override { return true; }

  private:
    RenderTexture(int width, int height, int depthBits)
        : Texture(width, height, false), depthBits_(depthBits) {}
    int depthBits_;
};

}  // namespace hc
