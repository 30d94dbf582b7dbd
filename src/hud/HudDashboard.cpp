/*
 * Converts vehicle readings into a gear label, a needle angle and a speed text, keeping no state
 * between calls.
 */
#include "hud/HudDashboard.h"

#include <algorithm>

namespace hc::HudDashboard {

namespace {
const Color kGearGreen{0, 1, 0, 1};
const Color kGearRed{1, 0, 0, 1};
const Color kGearWhite{1, 1, 1, 1};
}  // namespace

GearLabel GearOf(const Reading& r) {
    if (r.automatic) {
        // Speed is tested along with gear, so gear 1 at speed 0.5 falls through to "N".
        if (r.gear > 0 && r.speed > 1) return {std::to_string(r.gear), kGearGreen};
        if (r.speed > 1) return {"R", kGearRed};
        return {"N", kGearWhite};
    }
    if (r.neutral) return {"N", kGearWhite};
    if (r.gear != 0) return {std::to_string(r.gear), kGearGreen};
    return {"R", kGearRed};
}

float TachometerAngle(float rpm) {
    // For example, 3000 rpm gives 150 - 175 = -25.
    return std::clamp(rpm / 20.0f - 175.0f, -180.0f, 90.0f);
}

std::string SpeedText(float speed) {
    return std::to_string(static_cast<long long>(speed));
}

}  // namespace hc::HudDashboard
