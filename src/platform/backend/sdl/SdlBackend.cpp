/*
 * Ties the window, the GL renderer, the input feed and the engine's services together and runs the
 * platform side of a frame. Create builds the window and renderer, Attach registers services and
 * publishes the screen size, and then each frame goes through PollEvents, FrameTime and Present.
 * Requests made through Screen and Cursor are picked up at the start of PollEvents, while size
 * changes flow back to Screen, the input service and the feed through RefreshMetrics.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <stb_image_write.h>

#include <algorithm>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/backend/sdl/GlRenderService.h"
#include "platform/backend/sdl/GlRenderer.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputService.h"
#include "platform/render/Cursor.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIService.h"

namespace hc {

// Builds in order of dependence, as the renderer needs an open window. A failure at either step
// returns null, and the shared pointers release what was already built.
std::unique_ptr<SdlBackend> SdlBackend::Create(const BackendOptions& options, const SdlBackendConfig& config,
                                               std::string* error) {
    SdlWindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.vsync = options.vsync;
    windowOptions.offscreen = config.offscreen;
    windowOptions.title = config.title;
    std::shared_ptr<SdlWindow> window = SdlWindow::Open(windowOptions, error);
    if (!window) return nullptr;
    auto renderer = std::make_shared<GlRenderer>(window);
    std::string why;
    if (!renderer->Init(&why)) {
        if (error) *error = "the renderer could not start: " + why;
        return nullptr;
    }
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    backend->window_ = std::move(window);
    backend->renderer_ = std::move(renderer);
    backend->config_ = config;
    // Attach reads this copy of the config, so clearing the flag here makes it add the audio
    // service without an SDL device.
    if (config.offscreen) backend->config_.audio = false;
    // The destructor tests the same offscreen condition, which keeps this call and its quit
    // paired.
    if (!backend->window_->offscreen()) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    return backend;
}

SdlBackend::~SdlBackend() {
    if (screensaverOff_) SDL_EnableScreenSaver();
    if (window_ && !window_->offscreen()) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Screen::SetBackendAttached(false);
}

bool SdlBackend::offscreen() const {
    return window_->offscreen();
}

// Services the engine already has are kept, so a caller can install its own before attaching. The
// input service must be settled before RefreshMetrics, which passes the screen size on to it.
void SdlBackend::Attach(Engine& engine) {
    engine_ = &engine;
    input_ = engine.GetService<InputService>();
    if (!input_) input_ = &engine.AddService<InputService>();
    if (!engine.GetService<UIService>()) engine.AddService<UIService>();
    if (!engine.GetService<RenderWorld>()) engine.AddService<RenderWorld>();
    if (!engine.GetService<AudioService>()) {
        if (config_.audio) {
            engine.AddService<AudioService>(std::make_unique<SdlAudioDevice>());
        } else {
            engine.AddService<AudioService>();
        }
    }
    engine.AddService<GlRenderService>(renderer_);
    Screen::SetBackendAttached(true);
    int dw = 0, dh = 0;
    window_->DisplaySize(dw, dh);
    Screen::SetDisplayResolution(Resolution{dw, dh});
    RefreshMetrics();
    // Starts the clock here, so the first FrameTime measures from this point instead of using its
    // 1/60 fallback.
    lastCounter_ = SDL_GetPerformanceCounter();
}

// The feed needs both sizes because mouse events arrive in window units, while Screen and the
// input service work in drawable pixels. A 1280 x 720 window with a 2560 x 1440 drawable reports
// 2560 x 1440 to the game.
void SdlBackend::RefreshMetrics() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    window_->WindowSize(ww, wh);
    window_->DrawableSize(dw, dh);
    feed_.SetMetrics(ww, wh, dw, dh);
    Screen::SetSize(dw, dh);
    Screen::SetFullScreenState(window_->Fullscreen());
    if (input_) input_->SetScreenSize(dw, dh);
}

void SdlBackend::ApplyScreenRequests() {
    const std::optional<Screen::Request> request = Screen::TakeRequest();
    if (request) {
        // The requested width and height are used just for windowed mode. Fullscreen is left
        // before resizing, so the size applies to a normal window.
        if (request->fullScreen) {
            window_->SetFullscreen(true);
        } else {
            window_->SetFullscreen(false);
            window_->SetSize(request->width, request->height);
        }
    }
    // SDL is called on a change alone. The flag starts false, matching the window's hint that
    // allows the screensaver.
    const bool keepAwake = Screen::sleepTimeout == Screen::kNeverSleep;
    if (keepAwake != screensaverOff_) {
        if (keepAwake) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
        screensaverOff_ = keepAwake;
    }
}

void SdlBackend::ApplyCursor() {
    if (window_->offscreen()) return;
    if (Cursor::visible != cursorVisible_) {
        SDL_ShowCursor(Cursor::visible ? SDL_ENABLE : SDL_DISABLE);
        cursorVisible_ = Cursor::visible;
    }
    const int lock = static_cast<int>(Cursor::lockState);
    // The remembered mode starts at -1, so a first state of 0 or more counts as a change and is
    // applied. Relative mode serves Locked and the grab serves Confined; setting both each time
    // clears the one left behind.
    if (lock != cursorLock_) {
        SDL_SetRelativeMouseMode(Cursor::lockState == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowGrab(window_->window(),
                          Cursor::lockState == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
        cursorLock_ = lock;
    }
}

bool SdlBackend::HandleEvent(Engine& engine, const SDL_Event& event) {
    // Falls back to a lookup so that events can be injected before Attach. With no input service,
    // device events are dropped and the result is still true.
    InputService* input = input_ ? input_ : engine.GetService<InputService>();
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            return false;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (input) input->SetFocus(true);
                    engine.SetFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (input) input->SetFocus(false);
                    engine.SetFocus(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // One resize can raise both events; RefreshMetrics just rereads the sizes, so
                // running it twice does no harm.
                case SDL_WINDOWEVENT_RESIZED:
                    RefreshMetrics();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    return false;
                default:
                    break;
            }
            return true;
        default:
            break;
    }
    if (input) feed_.Handle(event, *input);
    return true;
}

// Screen and cursor requests are applied first, so events they cause can be handled in the same
// call. The queue is drained even after a quit event, because the result comes from quit_ and not
// from HandleEvent.
bool SdlBackend::PollEvents(Engine& engine) {
    if (!engine_) engine_ = &engine;
    ApplyScreenRequests();
    ApplyCursor();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(engine, event);
    }
    // Sizes are read again even without a resize event, so changes made by ApplyScreenRequests are
    // seen before the frame is drawn.
    RefreshMetrics();
    return !quit_;
}

float SdlBackend::FrameTime() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = lastCounter_ ? static_cast<double>(now - lastCounter_) /
                                              static_cast<double>(SDL_GetPerformanceFrequency())
                                        : 1.0 / 60.0;
    // Updated even when a fixed time is returned, so the counter follows real time in both modes.
    lastCounter_ = now;
    if (config_.fixedFrameTime > 0) return config_.fixedFrameTime;
    return static_cast<float>(seconds);
}

void SdlBackend::Present() {
    renderer_->BlitToWindow();
    window_->Swap();
    // Without vsync, hold the target frame rate by sleeping off the rest of the frame.
    const int target = engine_ ? engine_->targetFrameRate : -1;
    if (target > 0 && !window_->vsync() && !window_->offscreen() && config_.fixedFrameTime <= 0) {
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const double budget = 1.0 / target;
        const std::uint64_t now = SDL_GetPerformanceCounter();
        const double spent =
            presentCounter_ ? static_cast<double>(now - presentCounter_) / frequency : budget;
        // At a target of 50 the budget is 20 ms; if 12.5 ms are spent, the remaining 7.5 is cut to
        // a 7 ms delay. The first frame counts as having spent its whole budget and does not
        // sleep.
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    // Taken after the sleep, so the next frame's time does not include this one's wait.
    presentCounter_ = SDL_GetPerformanceCounter();
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    std::vector<unsigned char> rgb;
    int width = 0, height = 0;
    if (!renderer_->ReadFrame(rgb, width, height)) {
        Log::Error("No screenshot written to ", path, ": the frame could not be read back");
        return false;
    }
    // Three bytes per pixel with no row padding, so a 1280 pixel row has a stride of 3840 bytes.
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        Log::Error("No screenshot written to ", path, ": the file could not be written");
        return false;
    }
    Log::Info("Screenshot written to ", path, " (", width, " x ", height, ")");
    return true;
}

std::unique_ptr<Backend> CreateSdlBackend(const BackendOptions& options, std::string* error,
                                          const SdlBackendConfig& config) {
    return SdlBackend::Create(options, config, error);
}

}  // namespace hc
