/*
 * Turns whoever drives into four control values and eases lamps toward lit or dark. Read picks the
 * source by vehicle status and writes through the references in Controls, so the caller's own
 * fields change, and a case that writes nothing leaves the last step's values standing. Steering
 * eases from its previous value, so the same variable has to come back each step. SetLamps
 * likewise continues from the intensity stored in each light.
 */
#include "traffic/VehicleControlInput.h"

#include "core/GameControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "traffic/AIVehicle.h"

namespace hc::VehicleControlInput {

namespace {
constexpr float kLampOn = 8;
// Dark to full takes 8 / 0.5 = 16 calls.
constexpr float kLampStep = 0.5f;
constexpr float kKeySteer = 0.1f;
// From straight to full lock the keys need 10 steps, the touch steer 15.
constexpr float kTouchSteer = 0.07f;

// Passing Controls by value still writes the caller's fields, as its members are references. A
// mode other than these two changes nothing.
void ReadPlayer(const PlayerKeys& keys, Controls c) {
    const GameControl* control = GameControl::manager.Get();
    const ControlMode mode = control ? control->controlMode : ControlMode::simple;
    if (mode == ControlMode::simple) {
        if (keys.crashed) {
            c.steer = 0;
            c.accel = 0;
            c.brake = false;
            c.shift = false;
            return;
        }
        c.steer = Mathf::MoveTowards(c.steer, Input::GetAxis("Horizontal"), kKeySteer);
        c.accel = Input::GetAxis("Vertical");
        c.brake = Input::GetButton("Jump");
        c.shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift) ||
                  (keys.sprintBoosts && Input::GetButton("Sprint"));
    } else if (mode == ControlMode::touch) {
        // The forward pedal wins when both are pressed: the back one counts only while accelFwd is
        // exactly 0.
        c.accel = GameControl::accelFwd != 0 ? GameControl::accelFwd : GameControl::accelBack;
        c.steer = Mathf::MoveTowards(c.steer, GameControl::steerAmount, kTouchSteer);
        if (keys.logHardTouch && GameControl::steerAmount > 0.1f) Log::Info("Break");
        c.brake = GameControl::brake;
        c.shift = GameControl::shift;
    }
}
}  // namespace

void Read(VehicleStatus status, const AIVehicle* driver, const PlayerKeys& keys, Controls c) {
    switch (status) {
        case VehicleStatus::Player:
            ReadPlayer(keys, c);
            break;
        case VehicleStatus::AI:
            // Without a driver the car keeps its last controls.
            if (!driver) break;
            c.accel = driver->AIAccel;
            c.steer = driver->AISteer;
            c.brake = driver->AIBrake;
            break;
        case VehicleStatus::EmptyOn:
            c.steer = 0;
            c.accel = 0;
            c.brake = false;
            c.shift = false;
            break;
        case VehicleStatus::EmptyOff:
            break;
    }
}

bool SetLamps(const std::vector<Ref<Light>>& lamps, bool on, bool instant) {
    const float goal = on ? kLampOn : 0.0f;
    // Lamps that are gone do not hold this back, so an empty list counts as settled.
    bool settled = true;
    for (const Ref<Light>& lamp : lamps) {
        if (!lamp) continue;
        lamp->intensity = instant ? goal : Mathf::MoveTowards(lamp->intensity, goal, kLampStep);
        // The exact comparison works because MoveTowards lands on the goal instead of passing it.
        settled = settled && lamp->intensity == goal;
        const bool lit = lamp->intensity != 0;
        if (lamp->IsEnabled() == lit) continue;
        lamp->SetEnabled(lit);
        // Lamps do not light the street: the lens beside the light is what the player sees, switched
        // with it rather than watched every frame.
        if (auto* lens = lamp->gameObject().GetComponent<MeshRenderer>()) lens->SetEnabled(lit);
    }
    return settled;
}

}  // namespace hc::VehicleControlInput
