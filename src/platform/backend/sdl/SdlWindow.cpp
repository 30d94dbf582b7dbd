/*
 * Owns the SDL video subsystem, one window and its OpenGL ES 3 context, and reports their sizes
 * and modes. Open does all the setup in a fixed order: driver hints, video, GL attributes, window,
 * context, version check, vsync. The remaining methods are thin calls on the finished window, and
 * the destructor takes everything down in reverse.
 */
#include "platform/backend/sdl/SdlWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdlib>

namespace hc {

namespace {

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

std::shared_ptr<SdlWindow> SdlWindow::Open(const SdlWindowOptions& options, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (options.offscreen) {
        // Override priority beats a driver named in the environment. The other branch resets the
        // hint, so an earlier offscreen window does not decide the driver for a later visible one.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!HasDisplay() && !std::getenv("SDL_VIDEODRIVER")) return fail("no display (DISPLAY is not set)");
    }
    // Touches are fed as touches; the input service makes the first one act as the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("video: ") + SDL_GetError());
    // Created once video is up, because its destructor quits that subsystem. From here on, each
    // failing return releases whatever exists so far.
    std::shared_ptr<SdlWindow> w(new SdlWindow());
    w->videoDriver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    w->offscreen_ = w->videoDriver_ == "offscreen" || w->videoDriver_ == "dummy";
    // SDL can settle for a driver that shows nothing. When a visible window was asked for, that is
    // treated as a failure.
    if (w->offscreen_ && !options.offscreen) {
        return fail("no display (only the " + w->videoDriver_ + " video driver is available)");
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!w->offscreen_) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen && !w->offscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) return fail(std::string("window: ") + SDL_GetError());
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail(std::string("OpenGL ES 3.0 context: ") + SDL_GetError());
    // Works because creating the context also made it current; glGetString needs a current
    // context.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    w->glVersion_ = version ? version : "";
    w->glRenderer_ = renderer ? renderer : "";
    // Any 3.x version passes, for instance "OpenGL ES 3.2".
    if (w->glVersion_.find("OpenGL ES 3") == std::string::npos) {
        return fail("OpenGL ES 3 is not available (got \"" + w->glVersion_ + "\")");
    }
    w->SetVsync(options.vsync);
    return w;
}

SdlWindow::~SdlWindow() {
    // The context goes before its window, and video last. Both checks matter after an Open that
    // stopped halfway.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::SetVsync(bool on) {
    // True just when vsync was asked for and the driver accepted it. If it refuses, the flag stays
    // false and SdlBackend::Present limits the frame rate by sleeping.
    vsync_ = on && SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
    if (!on) SDL_GL_SetSwapInterval(0);
}

void SdlWindow::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

bool SdlWindow::Fullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (offscreen_) return;
    // Desktop fullscreen keeps the display's own mode and stretches the window over it, so no
    // resolution is needed.
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    SDL_SetWindowSize(window_, width, height);
}

void SdlWindow::DisplaySize(int& width, int& height) const {
    SDL_DisplayMode mode;
    const int index = SDL_GetWindowDisplayIndex(window_);
    if (index >= 0 && SDL_GetDesktopDisplayMode(index, &mode) == 0) {
        width = mode.w;
        height = mode.h;
    } else {
        // If the display cannot be queried, the window's own size stands in, so both outputs are
        // still filled.
        WindowSize(width, height);
    }
}

}  // namespace hc
