#pragma once
// A ray-cast physics wheel. It drives the nearest enabled rigid body on its object or a parent; all
// of its forces act on that body in every physics step, from the settings held at that moment.
//
// Geometry. The suspension top is `center` on the wheel's object; the suspension extends along the
// object's down axis. Each step a ray of length suspensionDistance + radius is cast from the top
// (ignoring triggers and the colliders of the driven body). The wheel centre hangs at
// x = clamp(hitDistance - radius, 0, suspensionDistance) below the top; compression is
// c = suspensionDistance - x (0 fully extended). Radius and travel scale with the object's lossy y
// scale. While the body sleeps the wheel keeps its last contact and applies nothing; motor torque
// wakes the body.
//
// Suspension. The wheel carries sprungMass = body mass / number of enabled wheels on the body.
// With ground contact the suspension pushes along the object's up axis with
//     load = max(0, sprungMass * |g| + spring * (c - targetPosition * suspensionDistance) + damper * dc/dt),
// so the body rests at the target position whatever its mass. If the ground rises above the top,
// a bump stop adds ten times the spring rate for the excess.
//
// Slip. At the contact point, with f the rolling direction (object forward turned by steerAngle about
// up, projected on the ground), s the sideways direction (to the right) and v the velocity of the
// body's contact point relative to the ground's, vx = v.f, vy = v.s, and w r the wheel's surface speed:
//     forwardSlip  = (w r - vx) / max(|vx|, 1 m/s)   (+ spinning, -1 locked while moving forward)
//     sidewaysSlip = vy / max(|vx|, 1 m/s)           (the tangent of the slip angle; + sliding right)
//
// Curves. Each of the two values of a curve is first read as a friction coefficient: a value of at
// most 10 is one already; a larger value is a force in newtons at the wheel's static load and becomes
// value / (sprungMass * |g|). So tunings in coefficients (about 1) and in newtons (thousands) both
// give forces near the load. The curve then maps |slip| to a coefficient: from 0 to extremumSlip it rises as
// extremumValue * t (2 - t) with t = |slip| / extremumSlip; from extremumSlip to asymptoteSlip it
// blends to asymptoteValue along a smoothstep; beyond that it stays at asymptoteValue.
//
// Forces. Each direction's force is coefficient * stiffness * load, against the slip, but never more
// than the force that would end the slip within the step (sideways below 1 m/s of rolling speed:
// half of it, as that force also rolls the body), so tyres grip without jitter and never reverse a
// slide. Forward and sideways forces share one friction ellipse whose axes are the curves' peak
// coefficients times stiffness times load. They act on the body at the contact point raised by
// forceAppPointDistance, and in reverse on a dynamic ground body.
//
// Spin. The wheel's inertia is mass * radius^2 / 2, but at most sprungMass * radius^2 / 4 (heavier
// wheels, as some tunings pass, would only drag the vehicle along). Each step the motor torque spins it up,
// the forward tyre force spins it back, then brake torque and wheelDampingRate slow it towards 0 without
// reversing it. rpm is the resulting spin in revolutions per minute (signed, + rolling forward).
// A disabled wheel applies nothing, reports no ground and keeps its spin.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"
#include "platform/physics/JointSpring.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelHit.h"

namespace hc {

class Rigidbody;
class PhysicsWorld;

class WheelCollider : public Component {
  public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring{35000.0f, 4500.0f, 0.5f};
    float forceAppPointDistance = 0.0f;
    float mass = 20.0f;
    float wheelDampingRate = 0.25f;
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0.0f;  // N m, + drives forward
    float brakeTorque = 0.0f;  // N m, >= 0
    float steerAngle = 0.0f;   // degrees about the object's up axis, + turns right

    // Written by each physics step.
    float rpm = 0.0f;
    bool isGrounded = false;
    float sprungMass = 0.0f;

    // False (and `hit` cleared) without ground contact in the last step.
    bool GetGroundHit(WheelHit& hit) const;
    // Where the wheel centre is and how the wheel is turned (steer and roll) after the last step.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    Rigidbody* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    int slot_ = -1;
    float spin_ = 0;       // rad/s
    float rollAngle_ = 0;  // radians, for the pose
    float extension_ = 0;  // x above, for the pose
    WheelHit hit_;
    Ref<Collider> ground_;  // the touched collider, so a destroyed one reads as no contact
    bool hasHit_ = false;
};

}  // namespace hc
