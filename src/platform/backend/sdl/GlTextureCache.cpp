/*
 * Creates GL textures and framebuffers on demand and keeps them in two maps keyed by texture id,
 * so repeated draws reuse them. Get uploads ordinary textures when their version or sampling has
 * changed and passes render textures on to Target, which builds the framebuffer with its colour
 * and depth storage. Sweep drops the entries whose texture is gone, and the destructor frees the
 * rest. These calls need the GL context to be current, destruction included, and they can change
 * the texture and framebuffer bindings.
 */
#include "platform/backend/sdl/GlTextureCache.h"

namespace hc {

namespace {

// Resetting the struct to zeros makes a second call harmless and lets Target rebuild in the same
// map slot.
void FreeTarget(GlRenderTarget& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = GlRenderTarget{};
}

}  // namespace

GlTextureCache::~GlTextureCache() {
    for (auto& [id, e] : textures_) glDeleteTextures(1, &e.texture);
    for (auto& [id, t] : targets_) FreeTarget(t);
    if (white_) glDeleteTextures(1, &white_);
}

// Acts on whatever is bound to GL_TEXTURE_2D, so the caller must bind the texture first.
void GlTextureCache::ApplySampling(const Texture& texture, bool mipmaps) {
    const bool point = texture.filterMode == FilterMode::Point;
    // A mipmap filter needs a full chain of levels, so it is chosen only when the caller says they
    // exist. Point filtering ignores the levels altogether.
    const GLint minFilter = point ? GL_NEAREST : (mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture.wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

GLuint GlTextureCache::Get(const Texture& texture) {
    if (texture.IsRenderTarget()) return Target(static_cast<const RenderTexture&>(texture)).color;
    Entry& e = textures_[texture.id()];
    if (!e.texture) glGenTextures(1, &e.texture);
    const bool samplingChanged = e.filter != texture.filterMode || e.wrap != texture.wrapMode;
    // A change of filter or wrap alone rebinds the texture and sets its parameters without sending
    // the pixels again. When nothing changed, no binding is touched, so the caller must bind the
    // result itself.
    if (e.version != texture.version() || samplingChanged) {
        glBindTexture(GL_TEXTURE_2D, e.texture);
        if (e.version != texture.version()) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // The same size overwrites the existing storage; a new entry is 0 x 0 and therefore
            // goes to glTexImage2D, which allocates it.
            if (e.width == texture.width() && e.height == texture.height()) {
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA,
                                GL_UNSIGNED_BYTE, texture.pixels().data());
            } else {
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, texture.pixels().data());
            }
            // The smaller levels are derived from level 0, so without this distant surfaces would
            // keep showing the old picture.
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        ApplySampling(texture, true);
        e.version = texture.version();
        e.width = texture.width();
        e.height = texture.height();
        e.filter = texture.filterMode;
        e.wrap = texture.wrapMode;
    }
    return e.texture;
}

// The reference points into the map: it survives later insertions but not the removal of the entry
// by Sweep, and a change of size rebuilds the target behind it.
const GlRenderTarget& GlTextureCache::Target(const RenderTexture& texture) {
    GlRenderTarget& t = targets_[texture.id()];
    if (t.framebuffer && t.width == texture.width() && t.height == texture.height()) return t;
    FreeTarget(t);
    t.width = texture.width();
    t.height = texture.height();
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER,
                          texture.depthBits() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, t.width,
                          t.height);
    glGenFramebuffers(1, &t.framebuffer);
    // The framebuffer stays bound after a rebuild, whereas the early return above binds nothing,
    // so callers must bind the framebuffer they want to draw into.
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // A fresh target starts cleared rather than holding garbage.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return t;
}

GLuint GlTextureCache::White() {
    if (!white_) {
        const std::uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

void GlTextureCache::Sweep() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // An id that no longer resolves means the texture has been destroyed. Erase returns the
        // next valid iterator, which is why only the other branch increments.
        if (!Texture::FromHandle(it->first)) {
            glDeleteTextures(1, &it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (!Texture::FromHandle(it->first)) {
            FreeTarget(it->second);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace hc
