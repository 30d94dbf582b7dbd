#pragma once
// One on-screen zone of the touch-control package: a button or a joystick (axis) area.
#include <string>

#include "platform/input/ButtonState.h"
#include "platform/input/Rect.h"

namespace hc {

enum class TouchZoneKind { Button, Joystick };

struct TouchZone {
    std::string name;
    TouchZoneKind kind = TouchZoneKind::Button;
    // On the 1280 x 720 reference canvas, origin bottom-left, y up; stretched to the screen.
    Rect rect;
    // Hidden: its picture is not drawn. Disabled ("switched off"): it takes no touches and reads
    // released. The two are independent; the game's layouts set both.
    bool hidden = false;
    bool enabled = true;
    // What the renderer shows (a sprite name; empty draws a plain translucent shape).
    std::string sprite;

    // Joystick zones: the axis names their x and y feed, and the finger travel (reference pixels)
    // that reads full tilt. The stick is centred where the finger landed.
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 100;

    // This frame's state (written by the input service each frame).
    ButtonState button;  // joysticks are held while touched, too
    Vector2 axis{0, 0};  // joysticks only; each component in [-1, 1], length at most 1
    int fingerId = -1;   // the finger that holds it, -1 for none (or when held by a script)
    Vector2 origin{0, 0};
};

}  // namespace hc
