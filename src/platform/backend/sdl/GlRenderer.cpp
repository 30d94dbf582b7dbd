/*
 * Composes a frame offscreen, then copies it to the window or reads it back as RGB bytes.
 * DrawScene renders the world into frame_, by way of the smaller scaled_ when the quality level
 * asks for fewer pixels, and DrawOverlay paints the 2D layers over frame_ at full size through an
 * ImGui context of its own. BlitToWindow and ReadFrame only take the result, so they belong after
 * both. Init must succeed before anything is drawn. sceneDrawn_ tells the overlay whether the
 * scene step has already fitted frame_ to the window.
 */
#include "platform/backend/sdl/GlRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/backend/sdl/SdlWindow.h"
#include "platform/input/TouchControls.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UIService.h"

namespace hc {

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

GlRenderer::GlRenderer(std::shared_ptr<SdlWindow> window) : window_(std::move(window)) {}

GlRenderer::~GlRenderer() {
    // GL deletes act on the current context, so it must be this window's, both for the two targets
    // here and for scene_, whose destructor runs after this body.
    window_->MakeCurrent();
    Free(frame_);
    Free(scaled_);
    if (context_) ImGui::DestroyContext(context_);
}

bool GlRenderer::Init(std::string* error) {
    window_->MakeCurrent();
    if (!scene_.Init(error)) return false;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    // CreateContext leaves an already current context in place, so the new one is selected by hand
    // for the font and renderer setup. The caller's context comes back below even when imgui_.Init
    // fails.
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Null names stop ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    fonts_.Init(io);
    const bool ok = imgui_.Init(error);
    painter_.SetFonts(&fonts_);
    if (previous) ImGui::SetCurrentContext(previous);
    return ok;
}

void GlRenderer::Free(Target& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.color) glDeleteRenderbuffers(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // Zeroed names make a second Free harmless and force Resize to build anew.
    t = Target{};
}

void GlRenderer::Resize(Target& t, int width, int height) {
    // An unchanged size keeps the storage and the picture in it; a new size drops both and starts
    // from black.
    if (t.framebuffer && t.width == width && t.height == height) return;
    Free(t);
    t.width = width;
    t.height = height;
    glGenRenderbuffers(1, &t.color);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::EnsureFrame() {
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    // A window without area still gets one pixel, so the storage is never empty.
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
    Resize(frame_, width_, height_);
}

void GlRenderer::DrawScene(const RenderWorld* world) {
    const auto start = std::chrono::steady_clock::now();
    window_->MakeCurrent();
    EnsureFrame();
    // At 0.75 a 1920 by 1080 window is rendered at 1440 by 810 and enlarged below. From 0.999 up
    // the scene goes straight into frame_ and scaled_ is released.
    const float scale = std::clamp(QualitySettings::Current().resolutionScale, 0.1f, 1.0f);
    const bool scaled = scale < 0.999f;
    GlFrameTarget target{frame_.framebuffer, width_, height_};
    if (scaled) {
        Resize(scaled_, std::max(1, static_cast<int>(std::lround(width_ * scale))),
               std::max(1, static_cast<int>(std::lround(height_ * scale))));
        target = GlFrameTarget{scaled_.framebuffer, scaled_.width, scaled_.height};
    } else if (scaled_.framebuffer) {
        Free(scaled_);
    }
    if (world) {
        scene_.Render(*world, target);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, target.width, target.height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (scaled) {
        // Only colour moves to frame_, smoothed by the linear filter. The overlay stays sharp
        // because it never passes through scaled_.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scaled_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.framebuffer);
        glBlitFramebuffer(0, 0, scaled_.width, scaled_.height, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
    }
    // Free the copies of meshes and textures that went away, now and then.
    if (++frames_ % 120 == 0) {
        meshes_.Sweep();
        textures_.Sweep();
    }
    sceneDrawn_ = true;
    sceneMs_ = MillisecondsSince(start);
}

void GlRenderer::DrawOverlay(const UIService* ui, const TouchControls* touch, const FrameProfiler* profiler,
                             float deltaTime) {
    const auto start = std::chrono::steady_clock::now();
    window_->MakeCurrent();
    // With no scene step before it, the overlay checks the size itself; if that is unchanged, it
    // paints over the picture already in frame_.
    if (!sceneDrawn_) EnsureFrame();
    sceneDrawn_ = false;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
    // ImGui needs a positive time step, so the zero of a paused frame is raised.
    io.DeltaTime = std::max(deltaTime, 1e-4f);
    // Text sizes first drawn last frame get their own glyphs now, between frames.
    if (fonts_.Update(io)) imgui_.UploadFontAtlas();
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    if (ui) {
        // The list paints in insertion order: touch zones cover these items, GUI commands cover
        // both, and the statistics lie on top.
        ui->Visit([this, &list](const UIDrawItem& item) { painter_.PaintItem(list, item); });
    }
    if (touch) painter_.PaintTouchZones(list, *touch, width_, height_);
    if (ui) painter_.PaintGui(list, ui->GuiCommands());
    if (showStats) {
        // Running average that takes 5% of the new frame: at 20 ms, a 40 ms frame gives 20 * 0.95
        // + 0.04 * 50 = 21 ms. Zero means no sample yet, so the first is taken whole.
        smoothedFrameMs_ =
            smoothedFrameMs_ <= 0 ? deltaTime * 1000 : smoothedFrameMs_ * 0.95f + deltaTime * 50;
        const GlRenderStats& s = scene_.stats();
        char line[200];
        std::snprintf(line, sizeof line, "%.1f ms  %d cams  %d draws  %d inst  %lld tris  %d particles  q%d",
                      static_cast<double>(smoothedFrameMs_), s.cameras, s.drawCalls, s.instances, s.triangles,
                      s.particles, QualitySettings::GetQualityLevel());
        list.AddRectFilled(ImVec2(4, 4), ImVec2(560, 26), IM_COL32(0, 0, 0, 150), 3);
        painter_.PaintText(list, line, 16, IM_COL32(255, 255, 255, 255), ImVec2(10, 6), ImVec2(560, 26), 0, 0,
                           false);
        if (profiler && profiler->enabled()) profileOverlay_.Paint(list, painter_, *profiler, ImVec2(4, 30));
    }
    ImGui::Render();
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.framebuffer);
    imgui_.Render(*ImGui::GetDrawData(), width_, height_);
    if (previous && previous != context_) ImGui::SetCurrentContext(previous);
    sceneMs_ += MillisecondsSince(start);
}

void GlRenderer::BlitToWindow() {
    window_->MakeCurrent();
    if (!frame_.framebuffer) EnsureFrame();
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor box clips blits too, so one left on would cut the picture.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, frame_.width, frame_.height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderer::ReadFrame(std::vector<unsigned char>& rgb, int& width, int& height) {
    window_->MakeCurrent();
    if (!frame_.framebuffer) EnsureFrame();
    width = frame_.width;
    height = frame_.height;
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.framebuffer);
    // Rows are packed without padding, which the index arithmetic below relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // An error flag still pending from an earlier GL call also ends here; rgb is then untouched,
    // although width and height are set.
    if (glGetError() != GL_NO_ERROR) return false;
    rgb.resize(static_cast<size_t>(width) * height * 3);
    // GL rows run bottom to top; pictures top to bottom.
    for (int y = 0; y < height; ++y) {
        // With height 3, output row 0 takes GL row 2, row 1 takes row 1 and row 2 takes row 0.
        const unsigned char* src = &rgba[static_cast<size_t>(height - 1 - y) * width * 4];
        unsigned char* dst = &rgb[static_cast<size_t>(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            dst[x * 3] = src[x * 4];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    return true;
}

}  // namespace hc
