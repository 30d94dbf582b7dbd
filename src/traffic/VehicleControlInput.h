#pragma once
// What cars and bikes share in reading their driver and showing it: the controls each physics
// step from whoever drives (the player's keys or touch pedals, the traffic driver, or nobody), and
// the brake and reverse lamps.
#include <vector>

#include "platform/core/Ref.h"

namespace hc {

class AIVehicle;
class Light;
enum class VehicleStatus;

namespace VehicleControlInput {

struct Controls {
    float& steer;  // -1..1, eased toward the keys or the steering touch
    float& accel;  // -1..1, negative brakes / reverses
    bool& brake;   // hand brake
    bool& shift;   // boost
};

struct PlayerKeys {
    bool sprintBoosts = false;  // the sprint button boosts too
    bool crashed = false;       // on the keyboard a crashed rider lets go of everything
    bool logHardTouch = false;  // a hard touch steer is logged ("Break")
};

// The player's controls in the current control mode (the keyboard without a game control),
// the traffic driver's for AI, none for EmptyOn; EmptyOff leaves them as they are.
void Read(VehicleStatus status, const AIVehicle* driver, const PlayerKeys& keys, Controls controls);

// Eases lamps toward lit or dark (at once when `instant`), switching each light, and the lens
// renderer on its object, on only while it glows, so a lamp's lens is dark once it has dimmed.
// Returns whether every lamp has reached its goal.
bool SetLamps(const std::vector<Ref<Light>>& lamps, bool on, bool instant = false);

// A set of lamps eased every physics step. Once they reached their goal the same ask again would
// change nothing (only their driving component sets them), so it is skipped until the ask changes.
class LampBank {
  public:
    void Set(const std::vector<Ref<Light>>& lamps, bool on) {
        if (settled_ && on_ == on) return;
        on_ = on;
        settled_ = SetLamps(lamps, on);
    }

  private:
    bool settled_ = false;
    bool on_ = false;
};

}  // namespace VehicleControlInput
}  // namespace hc
