#pragma once
// Turns SDL input events into the input service's device feed: keys by their layout meaning,
// mouse position and motion in drawable pixels with the origin bottom-left, fingers, and the
// first game controller. Works on events alone (no window needed), so tests can drive it with
// hand-made events.
#include <SDL.h>

#include <map>

#include "platform/input/KeyCode.h"

namespace hc {

class InputService;

class SdlInputFeed {
  public:
    SdlInputFeed() = default;
    ~SdlInputFeed();
    SdlInputFeed(const SdlInputFeed&) = delete;
    SdlInputFeed& operator=(const SdlInputFeed&) = delete;

    // The window's size in event coordinates and in drawable pixels (they differ on high-DPI).
    void SetMetrics(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // True when the event was an input event the service took.
    bool Handle(const SDL_Event& event, InputService& input);

    static KeyCode MapKey(SDL_Keycode key);

  private:
    int FingerIndex(SDL_FingerID finger, bool create);

    float scaleX_ = 1, scaleY_ = 1;
    float drawableWidth_ = 1280, drawableHeight_ = 720;
    std::map<SDL_FingerID, int> fingers_;
    SDL_GameController* pad_ = nullptr;
    SDL_JoystickID padId_ = -1;
};

}  // namespace hc
