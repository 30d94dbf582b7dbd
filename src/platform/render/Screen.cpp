/*
 * Stores the screen size and mode. Without an attached backend SetResolution applies a change at
 * once; with one it parks the change in request_ until TakeRequest collects it, and a later
 * request replaces an earlier one.
 */
#include "platform/render/Screen.h"

namespace hc {

int Screen::sleepTimeout = Screen::kSystemSetting;
int Screen::width_ = 1280;
int Screen::height_ = 720;
bool Screen::fullScreen_ = false;
Resolution Screen::display_{1280, 720};
std::optional<Screen::Request> Screen::request_;
bool Screen::backendAttached_ = false;

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) return;
    if (!backendAttached_) {
        width_ = width;
        height_ = height;
        fullScreen_ = fullScreen;
        return;
    }
    request_ = Request{width, height, fullScreen};
}

void Screen::SetFullScreen(bool fullScreen) {
    if (fullScreen) {
        SetResolution(display_.width, display_.height, true);
    } else {
        // Starts from the pending request if there is one: asking for 1600 x 900 full screen and
        // then leaving full screen requests a 1600 x 900 window, not the old size.
        const Request pending = request_.value_or(Request{width_, height_, fullScreen_});
        SetResolution(pending.width, pending.height, false);
    }
}

std::optional<Screen::Request> Screen::TakeRequest() {
    // Copied before the reset, so each request is handed out once.
    std::optional<Request> out = request_;
    request_.reset();
    return out;
}

void Screen::SetSize(int width, int height) {
    if (width > 0) width_ = width;
    if (height > 0) height_ = height;
}

void Screen::Reset() {
    width_ = 1280;
    height_ = 720;
    fullScreen_ = false;
    display_ = {1280, 720};
    request_.reset();
    backendAttached_ = false;
    sleepTimeout = kSystemSetting;
}

}  // namespace hc
