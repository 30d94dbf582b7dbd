/*
 * Stateless arithmetic for the car's physics step: the smoothed engine speed picks the torque band
 * and sets the engine sound's pitch.
 */
#include "traffic/CarDrivetrain.h"

#include <algorithm>
#include <cmath>

namespace hc::CarDrivetrain {

float NextMotorRPM(float motorRPM, float wheelRPM, float gearRatio) {
    // The absolute value keeps engine speed from going negative on a negative gear ratio.
    const float next = 0.95f * motorRPM + 0.05f * std::abs(wheelRPM * gearRatio);
    return next > kRevLimit ? kRevCut : next;
}

int EfficiencyIndex(float motorRPM, float tableStep, int entries) {
    if (entries <= 0) return 0;
    const float band = tableStep > 0 ? motorRPM / tableStep : 0;
    // The cast drops the fraction: 1300 in bands of 250 is 5.2, so row 5.
    return std::clamp(static_cast<int>(band), 0, entries - 1);
}

float EngineTorque(float curTorque, float gearRatio, float motorRPM, std::span<const float> efficiency,
                   float tableStep) {
    if (efficiency.empty()) return 0;
    const int k = EfficiencyIndex(motorRPM, tableStep, static_cast<int>(efficiency.size()));
    return curTorque * gearRatio * efficiency[static_cast<size_t>(k)];
}

float EnginePitch(float motorRPM, float idleRPM, float shiftUpRPM) {
    const float span = shiftUpRPM - idleRPM;
    // Equal idle and shift-up speeds leave the pitch at 0.6.
    const float rise = span != 0 ? (motorRPM - idleRPM) / span : 0;
    return std::clamp(0.5f * rise + 0.6f, 0.0f, 10.0f);
}

}  // namespace hc::CarDrivetrain
