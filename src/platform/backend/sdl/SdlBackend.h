#pragma once
// The desktop front end: an SDL2 window with an OpenGL ES 3 renderer, SDL input fed into the
// input service, the SDL audio device behind the mixer, screenshots of the last frame.
//
// Offscreen mode (SdlBackendConfig::offscreen) draws the same frames with no display at all
// through SDL's offscreen driver: no events, and a silent audio device unless asked otherwise.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/backend/sdl/SdlInputFeed.h"

namespace hc {

class GlRenderer;
class InputService;
class SdlWindow;

struct SdlBackendConfig {
    bool offscreen = false;
    // When above 0, FrameTime reports this instead of the real time (reproducible runs).
    float fixedFrameTime = 0;
    // Open an SDL audio device (off: the silent device). Offscreen runs default to silent.
    bool audio = true;
    std::string title = "Harbor City";
};

class SdlBackend final : public Backend {
  public:
    // Null with the reason in `error` when no window or no GL ES 3 context can be opened.
    static std::unique_ptr<SdlBackend> Create(const BackendOptions& options, const SdlBackendConfig& config,
                                              std::string* error);
    ~SdlBackend() override;

    // Adds what the engine lacks of: the input service, the UI service, the render world, the
    // audio service (with the SDL device), and always the GL drawing service.
    void Attach(Engine& engine) override;
    bool PollEvents(Engine& engine) override;
    float FrameTime() override;
    void Present() override;
    bool SaveScreenshot(const std::string& path) override;

    // Handles one event as PollEvents would (tests and tools inject events here). False when it
    // asks the game to quit.
    bool HandleEvent(Engine& engine, const SDL_Event& event);

    GlRenderer& renderer() { return *renderer_; }
    SdlWindow& window() { return *window_; }
    bool offscreen() const;

  private:
    SdlBackend() = default;
    void ApplyScreenRequests();
    void ApplyCursor();
    void RefreshMetrics();

    std::shared_ptr<SdlWindow> window_;
    std::shared_ptr<GlRenderer> renderer_;
    SdlInputFeed feed_;
    SdlBackendConfig config_;
    Engine* engine_ = nullptr;
    InputService* input_ = nullptr;
    std::uint64_t lastCounter_ = 0;
    std::uint64_t presentCounter_ = 0;
    bool cursorVisible_ = true;
    int cursorLock_ = -1;
    bool screensaverOff_ = false;
    bool quit_ = false;
};

// The factory the app calls.
std::unique_ptr<Backend> CreateSdlBackend(const BackendOptions& options, std::string* error,
                                          const SdlBackendConfig& config = {});

}  // namespace hc
