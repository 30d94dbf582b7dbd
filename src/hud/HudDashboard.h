#pragma once
// What the driving dashboard shows, from the driven vehicle's figures: pure, so tables test it.
//
// Gear: an automatic box shows its gear in green while moving forward (speed above 1), red "R"
// when moving otherwise, white "N" at rest; a manual box shows white "N" in neutral, its gear in
// green, or red "R" for gear 0. The tachometer angle is clamp(rpm / 20 - 175, -180, 90) degrees
// and the needle turns by minus that angle, so 0 rpm points at 175 degrees and 5300 rpm or more
// at -90.
#include <string>

#include "platform/math/Types.h"

namespace hc::HudDashboard {

struct GearLabel {
    std::string text;
    Color color;
};

struct Reading {
    float speed = 0;  // as the vehicle reports it
    int gear = 0;
    bool automatic = true;
    bool neutral = false;
    float rpm = 0;
    float powerShift = 0;  // 0 to 100
};

GearLabel GearOf(const Reading& reading);
float TachometerAngle(float rpm);
// Whole units toward zero, as the speed label shows them.
std::string SpeedText(float speed);

}  // namespace hc::HudDashboard
