#pragma once
// Builds a motorbike, tagged "Vehicle": a rigid body (220 kg) with a box collider, hit points, and
// the named parts the driving, traffic and vehicle-entry components work with: "MainBody" (the body
// model that leans and lifts), the wheel models "wheelFront" and "wheelBack", the axle models
// "AxleFront" and "AxleBack", "Handlebar", "HandleTrigger" (trigger tagged "HandleTrigger"),
// "SitPoint", "CameraViews/View1..3", "RaycastPoint", "BrakeLight", "ShiftParticle1/2",
// "Sounds/IdleEngine, Horn, Crash, Nitro", and with a rider "SitPoint/Rider".
#include "content/vehicles/VehicleStyle.h"

namespace hc {

class Engine;
class GameObject;

class BikeBuilder {
  public:
    static constexpr float kWheelRadius = 0.32f;
    static constexpr float kHitPoints = 100;

    static GameObject& Build(Engine& engine, const VehicleStyle& style, bool withRider, int riderLook = 0);
};

}  // namespace hc
