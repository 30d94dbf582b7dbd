#pragma once
// What game code reads: this frame's keys, named axes and buttons, pointer and touches. Answers
// neutral values (false, 0, no touches) when no input service runs.
//
// Named axes: "Horizontal" (A/D, Left/Right arrows, left stick x, d-pad), "Vertical" (S/W,
// Down/Up arrows, left stick y, d-pad), smoothed from keys (see InputService), raw -1/0/1 from keys;
// "Mouse X", "Mouse Y": the pointer's motion this frame x 0.1 per pixel (y up), plus the right
// stick. Named buttons: "Jump", "Fire1", "Fire2", "Fire3", "Submit", "Cancel" (see InputService).
#include <string_view>

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace hc {

class Input {
  public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By name ("left shift", "space", "x"); unknown names read false.
    static bool GetKey(std::string_view keyName);
    static bool GetKeyDown(std::string_view keyName);
    static bool GetKeyUp(std::string_view keyName);
    static bool anyKey();
    static bool anyKeyDown();

    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);

    // Screen pixels, origin bottom-left; on touch devices the first touch.
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    // Index in [0, touchCount()); fingers in the order they touched down. Out of range: a default
    // touch (with a logged error), as the game never asks for one it did not count.
    static Touch GetTouch(int index);
    static bool touchSupported();
    static bool simulateMouseWithTouches();
    static void setSimulateMouseWithTouches(bool on);
    // The mouse acting as the first touch.
    static bool touchEmulation();
    static void setTouchEmulation(bool on);
};

}  // namespace hc
