#pragma once
// Builds a car, tagged "Vehicle": a rigid body (1200 kg) with box colliders, hit points, and the
// named parts the driving, traffic and vehicle-entry components work with:
//   "Body" (the intact body, hidden when it explodes), "ExplosionCar" (the burnt wreck, off),
//   the wheel models "FrontRight", "FrontLeft", "BackRight", "BackLeft" under "Wheels" (the driving
//   component adds their physics wheels), "Door" (the driver's door, hinged at its front edge: a
//   turn of +45 about y opens it), "HandleTrigger" (where the player stands, facing the car, with
//   its trigger tagged "HandleTrigger"), "SitPoint" (the driver's seat), "CameraViews/View1..3",
//   "RaycastPoint" (origin of the traffic sensor rays), "SteeringWheel", the lamps "BrakeLight.L/R"
//   and "ReverseLight.L/R" (each with its switched light and lens, "Lamp"), "Smoke" and "Fire"
//   (off), "ShiftParticle1/2" (nitro jets), "FreeText" (off),
//   "Sounds/IdleEngine, Crash, Horn, Nitro, CloseDoor, OpenDoor, BreakSound", and with a driver
//   "SitPoint/Driver". The car's driving component (VehicleControl) is on the root.
#include "content/vehicles/VehicleStyle.h"

namespace hc {

class Engine;
class GameObject;

class CarBuilder {
  public:
    static constexpr float kWheelRadius = 0.36f;
    static constexpr float kHitPoints = 1000;

    static GameObject& Build(Engine& engine, const VehicleStyle& style, bool withDriver, int driverLook = 0);
};

}  // namespace hc
