/*
 * Creates camera target textures, refusing a bad size before anything is built and enrolling each
 * new texture before returning it.
 */
#include "platform/render/RenderTexture.h"

namespace hc {

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits) {
    if (width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize) return nullptr;
    std::shared_ptr<RenderTexture> texture(new RenderTexture(width, height, depthBits));
    Enroll(texture);
    return texture;
}

}  // namespace hc
