#pragma once
// The first connected game controller, in a layout every common pad shares. The order of both
// enums is the usual controller-database order, so a backend can map its indices one to one.
namespace hc {

enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

// Sticks in [-1, 1] with y positive UP (push forward); triggers in [0, 1].
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

}  // namespace hc
