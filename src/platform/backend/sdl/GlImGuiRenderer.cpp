/*
 * ImGui's draw lists are copied one after another into a single vertex and index buffer pair and
 * drawn command by command, each with its own scissor rectangle and texture. Init builds the
 * program, records the vertex layout and uploads the font atlas, so it needs a current GL context
 * and ImGui context and must succeed before Render. Render sets the GL state it needs but does not
 * restore what was there before.
 */
#include "platform/backend/sdl/GlImGuiRenderer.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>

#include "platform/backend/sdl/GlShaderSources.h"

namespace hc {

// The GL context must still be current here. Names left at 0 were never created, as when Init
// failed at the shaders.
GlImGuiRenderer::~GlImGuiRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
}

bool GlImGuiRenderer::Init(std::string* error) {
    if (!program_.Build(GlShaderSources::kUiVertex, GlShaderSources::kUiFragment, error)) return false;
    program_.Use();
    // The sampler reads texture unit 0, the unit Render makes active before binding textures.
    glUniform1i(program_.Uniform("u_texture"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this index buffer binding and, through the pointer calls below,
    // which vertex buffer the attributes read. Both buffers must therefore be bound while it is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // The packed colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    UploadFontAtlas();
    ImGui::GetIO().BackendRendererName = "hc_gles3";
    return true;
}

void GlImGuiRenderer::UploadFontAtlas() {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    // The texture name is made once and reused, so after a rebuilt atlas the id stays the same and
    // only the pixels are replaced.
    if (!fontTexture_) glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // Only level 0 is uploaded. The default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Clearing the atlas for a rebuild can lose the id, so it is set again after each upload.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(fontTexture_)));
}

void GlImGuiRenderer::Render(const ImDrawData& data, int framebufferWidth, int framebufferHeight) {
    if (framebufferWidth <= 0 || framebufferHeight <= 0 || data.CmdListsCount == 0) return;
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour blends by source alpha, while the alpha channel adds the source's full alpha to what
    // remains of the target's, so drawing over an opaque target keeps it opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);

    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Column by column, this maps the display rectangle to clip space with y pointing down: left
    // goes to -1, right to 1, top to 1 and bottom to -1. For a 1280 wide display at 0, x = 640
    // gives 640 * 2 / 1280 - 1 = 0.
    const float projection[16] = {
        2.0f / (r - l),    0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r),
        (t + b) / (b - t), 0, 1};
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("u_projection"), 1, GL_FALSE, projection);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    // Clip rectangles come in display units but the scissor takes framebuffer pixels; a 2560 wide
    // framebuffer for a 1280 wide display gives a factor of 2.
    const float sx = static_cast<float>(framebufferWidth) / data.DisplaySize.x;
    const float sy = static_cast<float>(framebufferHeight) / data.DisplaySize.y;
    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // New storage goes into the same buffer names, so the layout recorded in Init stays valid.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)), list->IdxBuffer.Data,
                     GL_STREAM_DRAW);
        for (int c = 0; c < list->CmdBuffer.Size; ++c) {
            const ImDrawCmd& cmd = list->CmdBuffer[c];
            if (cmd.UserCallback) {
                // The reset marker is a special value, not a function that can be called, so it is
                // skipped.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            const float x1 = (cmd.ClipRect.x - l) * sx, y1 = (cmd.ClipRect.y - t) * sy;
            const float x2 = (cmd.ClipRect.z - l) * sx, y2 = (cmd.ClipRect.w - t) * sy;
            // An empty rectangle shows nothing, and a negative width or height would be a GL
            // error.
            if (x2 <= x1 || y2 <= y1) continue;
            // GL counts scissor rows from the bottom. At height 720, a clip from y 100 to 200
            // starts at 720 - 200 = 520 and is 100 high.
            glScissor(static_cast<GLint>(x1), static_cast<GLint>(static_cast<float>(framebufferHeight) - y2),
                      static_cast<GLsizei>(x2 - x1), static_cast<GLsizei>(y2 - y1));
            glBindTexture(GL_TEXTURE_2D,
                          static_cast<GLuint>(reinterpret_cast<std::intptr_t>(cmd.GetTexID())));
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                reinterpret_cast<void*>(static_cast<std::intptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx))));
        }
    }
    // Left on, the last clip rectangle would also cut later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace hc
