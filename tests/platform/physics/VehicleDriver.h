/*
 * Turns throttle, steering and hand brake into brake torque, grip, motor torque and steering
 * angle, once per physics step. A first pass over the wheels sets brakes and grip and records
 * sideways slip; a second sets motor torque and steering, so it sees a wantedRPM that the first
 * may have zeroed. Grip is stiffness divided by a slip value that drifts towards a target. That
 * slip, wantedRPM and each wheel's motor torque carry over between steps.
 */
#pragma once
// Test helper: drives a car or a bike on physics wheels the way the game's drivers do (their per-step
// grip and torque rules, cut down to what moves the wheels).
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace hc::test {

class VehicleDriver : public Component {
  public:
    // Controls.
    float accel = 0;  // -1..1; negative brakes
    float steer = 0;  // -1..1
    bool handBrake = false;
    // Tuning.
    float power = 120, gear = 9, brakePower = 8000, maxSteer = 25;
    float stiffness = 2;  // the car's grip numerator, or the bike's back-wheel numerator
    bool bike = false;
    Vector3 centre{0, -0.8f, 0};
    // Wheels: drive flags and steer limits alongside.
    std::vector<WheelCollider*> wheels;
    // Entry i of drive and steerLimit belongs to wheels[i], so the three lists must grow together.
    std::vector<bool> drive;
    std::vector<float> steerLimit;
    Rigidbody* body = nullptr;
    float slip = 0, slip2 = 0, wantedRPM = 0;
    // Both maxima only grow; a test that wants the peak of one stretch sets them to 0 first.
    float maxSidewaysSlip = 0;      // over every wheel
    float maxBackSidewaysSlip = 0;  // over the back wheels

    float Speed() const { return 2.7f * glm::length(body->velocity); }

    void FixedUpdate() override {
        float speed = Speed();
        body->centerOfMass = centre;
        // Eases towards 5500 * accel: at full throttle 550 after one step, 1045 after two.
        wantedRPM = 5500 * accel * 0.1f + 0.9f * wantedRPM;
        for (size_t i = 0; i < wheels.size(); ++i) {
            WheelCollider& w = *wheels[i];
            // Decided by position in the list, so front wheels must be added first.
            bool back = bike ? i == 1 : i >= 2;
            if (!handBrake && accel >= 0) {
                w.brakeTorque = accel == 0 ? (bike ? 3000.0f : 1000.0f) : 0.0f;
                float target = bike ? 1.0f : (speed <= 0 ? 0.01f : speed < 100 ? 1.5f : 1 + std::abs(steer));
                // Runs per wheel on the shared slip, so a car with four wheels moves it four times
                // a step.
                slip = Mathf::Lerp(slip, target, 0.02f);
            } else if (accel < 0 || back) {
                slip = Mathf::Lerp(slip, 1.0f, speed > 1 ? 0.002f : 0.02f);
                wantedRPM = 0;
                w.brakeTorque = brakePower;
            }
            if (!bike) {
                WheelFrictionCurve f = w.forwardFriction;
                f.stiffness = stiffness / (slip + slip2);
                w.forwardFriction = f;
                WheelFrictionCurve s = w.sidewaysFriction;
                s.stiffness = stiffness / (slip + slip2);
                s.extremumSlip = 0.3f + std::abs(steer);
                // Feeds on its own last value: at speed 60, 1 becomes 1.2, then 1.44, up to 3;
                // below 50 it shrinks back to 1.
                s.extremumValue = std::clamp(s.extremumValue * speed / 50, 1.0f, 3.0f);
                w.sidewaysFriction = s;
            } else if (back) {
                WheelFrictionCurve f = w.forwardFriction;
                f.stiffness = stiffness / slip;
                w.forwardFriction = f;
                WheelFrictionCurve s = w.sidewaysFriction;
                s.stiffness = stiffness / slip;
                w.sidewaysFriction = s;
            }
            WheelHit hit;
            if (w.GetGroundHit(hit)) {
                maxSidewaysSlip = std::max(maxSidewaysSlip, std::abs(hit.sidewaysSlip));
                if (back) maxBackSidewaysSlip = std::max(maxBackSidewaysSlip, std::abs(hit.sidewaysSlip));
            } else {
                body->AddForce(Vector3{0, bike ? -10000.0f : -5000.0f, 0});
            }
        }
        float torque = power * gear * 0.8f;
        for (size_t i = 0; i < wheels.size(); ++i) {
            WheelCollider& w = *wheels[i];
            if (drive[i]) {
                if (std::abs(w.rpm) > std::abs(wantedRPM) || handBrake || accel <= 0) {
                    w.motorTorque = 0;
                } else {
                    // With the default tuning this starts at 864 and climbs towards 864 / 0.1 =
                    // 8640; a cut to 0 restarts it.
                    w.motorTorque = torque + 0.9f * w.motorTorque;
                }
            }
            // Full lock up to speed maxSteer, then less: at speed 50 with maxSteer 25, a limit of
            // 25 gives 12.5 degrees.
            w.steerAngle = steer * steerLimit[i] / std::clamp(speed / maxSteer, 1.0f, maxSteer);
        }
    }
};

}  // namespace hc::test
