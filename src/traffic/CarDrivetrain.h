#pragma once
// The car's engine model, free of engine state so it can be checked with numbers.
//
// Engine speed follows the driven wheels: each physics step
//     motorRPM' = 0.95 motorRPM + 0.05 |wheelRPM x gearRatio|,
// and an engine pushed past 5500 falls back to 5200 (the rev limiter's cut). The torque sent to the
// wheels is curTorque x gearRatio x efficiency, the efficiency read from a table of engine-speed
// bands `tableStep` wide (the last band covers everything above). The engine note rises linearly
// from 0.6 at idle to 1.1 at the shift-up speed.
#include <span>

namespace hc::CarDrivetrain {

inline constexpr float kRevLimit = 5500;
inline constexpr float kRevCut = 5200;

float NextMotorRPM(float motorRPM, float wheelRPM, float gearRatio);
int EfficiencyIndex(float motorRPM, float tableStep, int entries);
float EngineTorque(float curTorque, float gearRatio, float motorRPM, std::span<const float> efficiency,
                   float tableStep);
float EnginePitch(float motorRPM, float idleRPM, float shiftUpRPM);

}  // namespace hc::CarDrivetrain
