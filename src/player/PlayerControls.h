#pragma once
// The player's keyboard actions, each also reachable from a game controller through a named
// button, and the control mode of the scene's driving-control manager.
#include <string_view>

#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

namespace hc {

class InputService;

class PlayerControls {
  public:
    enum class Action {
        Punch,
        Kick,
        AimFire,
        Sprint,
        ShootMode,
        FightMode,
        SwitchGun,
        Crouch,
        CameraShot,
        Count
    };

    struct Binding {
        KeyCode key;
        std::string_view button;  // named button the controller also holds
        GamepadButton pad;
    };

    // 1 keyboard, 2 touch; 0 when the scene has no driving-control manager.
    static int Mode();
    static bool Keyboard() { return Mode() == 1; }
    static bool Touch() { return Mode() == 2; }

    static const Binding& BindingOf(Action action);
    // The key, or the controller button when the named button was defined.
    static bool Held(Action action);
    static bool Pressed(Action action);
    // Defines the named buttons on the input service so a controller plays keyboard mode too.
    static void DefineGamepadButtons(InputService& input);
};

}  // namespace hc
