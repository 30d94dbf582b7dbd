#pragma once
// Everything drawn into the window: the 3D scene (at the quality level's resolution scale), then
// at full resolution the retained UI, the GUI pass, the touch-control zones and an optional
// statistics line, all into an offscreen frame that Present copies to the window and
// screenshots read back.
#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/GlFontSet.h"
#include "platform/backend/sdl/GlImGuiRenderer.h"
#include "platform/backend/sdl/GlMeshCache.h"
#include "platform/backend/sdl/GlProfileOverlay.h"
#include "platform/backend/sdl/GlSceneRenderer.h"
#include "platform/backend/sdl/GlTextureCache.h"
#include "platform/backend/sdl/GlUiPainter.h"

struct ImGuiContext;
struct ImFont;

namespace hc {

class FrameProfiler;
class RenderWorld;
class SdlWindow;
class TouchControls;
class UIService;

class GlRenderer {
  public:
    explicit GlRenderer(std::shared_ptr<SdlWindow> window);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool Init(std::string* error);

    // Frame step 7: the cameras' images. Without a world only clears.
    void DrawScene(const RenderWorld* world);
    // After the GUI pass: the 2D layers on top, with the statistics and the frame phases when
    // showStats is on.
    void DrawOverlay(const UIService* ui, const TouchControls* touch, const FrameProfiler* profiler,
                     float deltaTime);
    // Copies the frame to the window's surface (before the swap).
    void BlitToWindow();
    // The last frame, RGB, top row first.
    bool ReadFrame(std::vector<unsigned char>& rgb, int& width, int& height);

    bool showStats = false;
    const GlRenderStats& stats() const { return scene_.stats(); }
    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }
    // Milliseconds the CPU spent issuing the last frame's scene and overlay.
    double lastSceneMs() const { return sceneMs_; }

  private:
    struct Target {
        GLuint framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    void EnsureFrame();
    static void Resize(Target& t, int width, int height);
    static void Free(Target& t);

    std::shared_ptr<SdlWindow> window_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GlSceneRenderer scene_{meshes_, textures_};
    GlImGuiRenderer imgui_;
    GlUiPainter painter_{textures_};
    GlProfileOverlay profileOverlay_;
    ImGuiContext* context_ = nullptr;
    GlFontSet fonts_;
    Target frame_, scaled_;
    int width_ = 0, height_ = 0;
    bool sceneDrawn_ = false;
    unsigned long long frames_ = 0;
    double sceneMs_ = 0;
    float smoothedFrameMs_ = 0;
};

}  // namespace hc
