#pragma once
// The tyre maths of WheelCollider (documented there), free of the simulation so it can be checked alone.
#include "platform/physics/WheelFrictionCurve.h"

namespace hc {

class TyreModel {
  public:
    // Curve values above this are newtons at the static load rather than coefficients.
    static constexpr float kMaxCoefficient = 10.0f;
    // Below this contact speed (m/s) slips are measured against it instead.
    static constexpr float kMinSlipSpeed = 1.0f;

    // Raw curve value at |slip|.
    static float Evaluate(const WheelFrictionCurve& curve, float slip);
    // Largest raw value the curve reaches.
    static float Peak(const WheelFrictionCurve& curve);
    // A raw value as a friction coefficient for a wheel whose static load is `staticLoad` newtons.
    static float Coefficient(float value, float staticLoad);
    // The curve with both values turned into coefficients (slips and stiffness unchanged).
    static WheelFrictionCurve InCoefficients(const WheelFrictionCurve& curve, float staticLoad);

    static float ForwardSlip(float surfaceSpeed, float forwardSpeed);
    static float SidewaysSlip(float sidewaysSpeed, float forwardSpeed);
};

}  // namespace hc
