#pragma once
// GPU copies of textures (uploaded again when a texture's version changes) and the framebuffers
// of render textures, keyed by texture id. Copies of textures that no longer exist are freed by
// Sweep.
#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>

#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace hc {

struct GlRenderTarget {
    GLuint framebuffer = 0;
    GLuint color = 0;  // texture
    GLuint depth = 0;  // renderbuffer
    int width = 0, height = 0;
};

class GlTextureCache {
  public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture showing it (a render texture's colour image); uploads changes first.
    GLuint Get(const Texture& texture);
    // The framebuffer a camera draws into, made on first use and remade when the size changes.
    const GlRenderTarget& Target(const RenderTexture& texture);
    // 1 x 1 white, for untextured draws.
    GLuint White();
    void Sweep();

  private:
    struct Entry {
        GLuint texture = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        FilterMode filter = FilterMode::Bilinear;
        TextureWrapMode wrap = TextureWrapMode::Repeat;
    };
    static void ApplySampling(const Texture& texture, bool mipmaps);

    std::unordered_map<std::uint64_t, Entry> textures_;
    std::unordered_map<std::uint64_t, GlRenderTarget> targets_;
    GLuint white_ = 0;
};

}  // namespace hc
