#pragma once
// A button as one frame sees it.
namespace hc {

struct ButtonState {
    bool held = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
    bool operator==(const ButtonState&) const = default;
};

}  // namespace hc
