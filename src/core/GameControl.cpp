/*
 * Turns button events into static state that driving and player code can read without a reference
 * to this object. Entering and leaving a vehicle share one countdown, which Update runs down.
 */
#include "core/GameControl.h"

#include "core/AIContoller.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "vehicles/VehicleCamera.h"

namespace hc {

void GameControl::Awake() { manager = this; }

void GameControl::Start() {
    // Read in Start because AIContoller sets its manager in Awake, which may run after this
    // object's own Awake.
    if (AIContoller::manager) vehicleCamera = AIContoller::manager->vehicleCamera;
}

// MoveTowards stops exactly at 0, which the tests for != 0 below rely on; plain subtraction would
// step past it and block entry and exit.
void GameControl::Update() { drivingTimer = Mathf::MoveTowards(drivingTimer, 0, Time::deltaTime()); }

void GameControl::VehicleAccelForward(float amount) { accelFwd = amount; }
void GameControl::VehicleAccelBack(float amount) { accelBack = amount; }
void GameControl::VehicleSteer(float amount) { steerAmount = amount; }
void GameControl::VehicleHandBrake(bool HBrakeing) { brake = HBrakeing; }
void GameControl::VehicleShift(bool Shifting) { shift = Shifting; }
void GameControl::Jumping() { jump = true; }
void GameControl::shootBtn() { isShooting = true; }
void GameControl::shootStop() { isShooting = false; }

void GameControl::GetInVehicle() {
    if (drivingTimer != 0) return;
    driving = true;
    drivingTimer = 3;
}

void GameControl::GetOutVehicle() {
    if (drivingTimer != 0) return;
    driving = false;
    drivingTimer = 3;
}

void GameControl::CameraSwitch() {
    if (!vehicleCamera) return;
    vehicleCamera->Switch += 1;
    if (vehicleCamera->Switch > static_cast<int>(vehicleCamera->cameraSwitchView.size())) vehicleCamera->Switch = 0;
}

}  // namespace hc
