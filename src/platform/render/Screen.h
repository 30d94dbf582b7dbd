#pragma once
// The game's view of the display: window size in pixels, full-screen state and the screen's
// sleep timeout. The backend reports the real size and carries out requested changes; with no
// window (headless) the screen is the 1280 x 720 reference size and requests just take effect.
#include <optional>

namespace hc {

struct Resolution {
    int width = 1280;
    int height = 720;
    bool operator==(const Resolution&) const = default;
};

class Screen {
  public:
    // Screen sleep timeout meaning "never dim or sleep".
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    static int width() { return width_; }
    static int height() { return height_; }
    static bool fullScreen() { return fullScreen_; }
    // The display's own mode (the size full screen uses).
    static Resolution currentResolution() { return display_; }

    // Asks for a window of that size or full screen; the backend applies it before the next frame.
    static void SetResolution(int width, int height, bool fullScreen);
    static void SetFullScreen(bool fullScreen);

    static int sleepTimeout;

    // ---- backend side -------------------------------------------------------------------------
    struct Request {
        int width = 0, height = 0;
        bool fullScreen = false;
    };
    // The change asked for since the last call, if any.
    static std::optional<Request> TakeRequest();
    static void SetSize(int width, int height);
    static void SetFullScreenState(bool fullScreen) { fullScreen_ = fullScreen; }
    static void SetDisplayResolution(Resolution display) { display_ = display; }
    // Whether a backend applies requests; without one they take effect at once.
    static void SetBackendAttached(bool attached) { backendAttached_ = attached; }
    // Back to the reference size, windowed (tests).
    static void Reset();

  private:
    static int width_, height_;
    static bool fullScreen_;
    static Resolution display_;
    static std::optional<Request> request_;
    static bool backendAttached_;
};

}  // namespace hc
