/*
 * Computes tyre slip and friction with functions that hold no state; InCoefficients converts both
 * values of a curve through Coefficient.
 */
#include "platform/physics/TyreModel.h"

#include <algorithm>
#include <cmath>

namespace hc {

float TyreModel::Evaluate(const WheelFrictionCurve& c, float slip) {
    float s = std::abs(slip);
    // Keeps the division below defined when extremumSlip is zero.
    float se = std::max(c.extremumSlip, 1e-4f);
    if (s <= se) {
        float t = s / se;
        return c.extremumValue * t * (2.0f - t);
    }
    float sa = c.asymptoteSlip;
    // Also keeps the blend's divisor sa - se positive.
    if (s >= sa || sa <= se) return c.asymptoteValue;
    float u = (s - se) / (sa - se);
    // With the default curve, slip 0.6 gives u = 0.5, blend 0.5 and a result of 0.75.
    float blend = u * u * (3.0f - 2.0f * u);
    return c.extremumValue + (c.asymptoteValue - c.extremumValue) * blend;
}

float TyreModel::Peak(const WheelFrictionCurve& c) {
    return std::max({c.extremumValue, c.asymptoteValue, 0.0f});
}

float TyreModel::Coefficient(float value, float staticLoad) {
    if (value <= kMaxCoefficient) return value;
    // 6000 N at a static load of 3000 N gives 2.
    return value / std::max(staticLoad, 1.0f);
}

WheelFrictionCurve TyreModel::InCoefficients(const WheelFrictionCurve& curve, float staticLoad) {
    WheelFrictionCurve c = curve;
    c.extremumValue = Coefficient(curve.extremumValue, staticLoad);
    c.asymptoteValue = Coefficient(curve.asymptoteValue, staticLoad);
    return c;
}

float TyreModel::ForwardSlip(float surfaceSpeed, float forwardSpeed) {
    // Surface speed 0 at 10 m/s gives -1, a locked wheel.
    return (surfaceSpeed - forwardSpeed) / std::max(std::abs(forwardSpeed), kMinSlipSpeed);
}

float TyreModel::SidewaysSlip(float sidewaysSpeed, float forwardSpeed) {
    return sidewaysSpeed / std::max(std::abs(forwardSpeed), kMinSlipSpeed);
}

}  // namespace hc
