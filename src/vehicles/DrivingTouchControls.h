#pragma once
// The on-screen driving controls of touch mode, on the touch-control object: the get-in button
// (shown while the player stands at a door handle), and while seated the pedals, the steering
// wheel, hand brake, boost, view and get-out buttons. The on-foot zones step aside while seated
// and come back as they were. Each frame the zones' states go to the driving-control manager's
// handlers, as on-screen buttons bound to them would.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hc {

class GameControl;
class TouchControls;

class DrivingTouchControls : public Component {
  public:
    static constexpr const char* kGetIn = "GetIn";
    static constexpr const char* kGetOut = "GetOut";
    static constexpr const char* kAccel = "Accel";
    static constexpr const char* kReverse = "Reverse";
    static constexpr const char* kWheel = "Wheel";
    static constexpr const char* kHandBrake = "HandBrake";
    static constexpr const char* kBoost = "Boost";
    static constexpr const char* kView = "View";

    Ref<TouchControls> touch;
    Ref<GameControl> control;

    // Adds the driving zones (hidden and off) after the touch controls' own ones.
    static void AddZones(TouchControls& touch);

    void Update() override;

  private:
    void Seat(bool seated);
    void Show(const char* zone, bool shown);

    static bool IsDrivingZone(std::string_view name);

    struct FootZone {
        std::string name;
        bool hidden, enabled;
    };
    bool seated_ = false;
    // The on-foot zones' flags when the player sat down.
    std::vector<FootZone> footZones_;
};

}  // namespace hc
