#pragma once
// Draws Dear ImGui draw lists with OpenGL ES 3 (the packaged ImGui backend speaks desktop GL
// only). Texture ids are GL texture names.
#include <GLES3/gl3.h>

#include <string>

#include "platform/backend/sdl/GlProgram.h"

struct ImDrawData;

namespace hc {

class GlImGuiRenderer {
  public:
    GlImGuiRenderer() = default;
    ~GlImGuiRenderer();
    GlImGuiRenderer(const GlImGuiRenderer&) = delete;
    GlImGuiRenderer& operator=(const GlImGuiRenderer&) = delete;

    // Uploads the current ImGui context's font atlas and sets its texture id.
    bool Init(std::string* error);
    // Uploads the atlas again after it was rebuilt.
    void UploadFontAtlas();
    // Into the bound framebuffer of that pixel size.
    void Render(const ImDrawData& data, int framebufferWidth, int framebufferHeight);

  private:
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, fontTexture_ = 0;
};

}  // namespace hc
