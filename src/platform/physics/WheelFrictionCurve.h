#pragma once
// Tyre friction as a function of slip; see WheelCollider.h for how it is evaluated. The default
// values are the forward curve's defaults.
namespace hc {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
};

}  // namespace hc
