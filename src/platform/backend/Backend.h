#pragma once
// What a front end gives the game loop: device events into the engine's services, a frame
// clock, presenting the drawn frame. The headless backend and the desktop backend implement it.
#include <string>

namespace hc {

class Engine;

struct BackendOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Adds the device-backed services (drawing, audio device, input feed) to the engine.
    virtual void Attach(Engine& engine) = 0;
    // Feeds the events of this frame into the engine's services; false when the window closed.
    virtual bool PollEvents(Engine& engine) = 0;
    // Real seconds since the previous frame (the headless backend returns its fixed step).
    virtual float FrameTime() = 0;
    // Shows the frame drawn by the engine's Draw step.
    virtual void Present() = 0;
    // Writes the last frame as a PNG; false (with a log line) when this backend cannot.
    virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace hc
