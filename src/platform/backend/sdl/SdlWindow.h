#pragma once
// The SDL window and its OpenGL ES 3 context. Offscreen windows use SDL's offscreen video
// driver (an EGL pbuffer, no display needed), so the renderer and screenshots work on machines
// with no X server.
#include <memory>
#include <string>

struct SDL_Window;

namespace hc {

struct SdlWindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool offscreen = false;
    std::string title = "Harbor City";
};

class SdlWindow {
  public:
    // Null with the reason in `error` when no display or no GL ES 3 context can be had.
    static std::shared_ptr<SdlWindow> Open(const SdlWindowOptions& options, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    bool offscreen() const { return offscreen_; }
    bool vsync() const { return vsync_; }
    void SetVsync(bool on);
    void MakeCurrent();
    void Swap();
    // Pixels of the drawable surface, and the window's own size in its event coordinates.
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    bool Fullscreen() const;
    void SetFullscreen(bool fullscreen);
    void SetSize(int width, int height);
    void DisplaySize(int& width, int& height) const;

    const std::string& glVersion() const { return glVersion_; }
    const std::string& glRenderer() const { return glRenderer_; }
    const std::string& videoDriver() const { return videoDriver_; }

  private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool vsync_ = false;
    std::string glVersion_, glRenderer_, videoDriver_;
};

}  // namespace hc
