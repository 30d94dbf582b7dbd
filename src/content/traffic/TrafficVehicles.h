#pragma once
// Gives a car or bike model its vehicle component and wires it to the model's named parts
// ("RaycastPoint", "Body", "ExplosionCar", "Fire", "Smoke", "Sounds/Horn"); a model with a driver
// drives itself in the traffic, one without is parked with its engine off.
#include "platform/core/Template.h"

namespace hc {

class Engine;
class GameObject;

class TrafficVehicles {
  public:
    // Throttle the driver asks for on a clear road (a fraction of 50).
    static constexpr float kForwardSpeed = 25;

    static GameObject& Equip(GameObject& vehicle, bool driven, bool bike);
    // What a wrecked car leaves behind: the blast, its smoke and its sound.
    static TemplateRef Explosion();
    // What the sensor rays see: everything solid but shots, debris and the traffic nodes.
    static int SensorMask();

    // A bike carries a trigger as wide as a car on this layer, which collides with nothing: the
    // drivers' centre ray meets it, so a bike riding off the centre line is not driven into.
    static constexpr int kWideTargetLayer = 14;
    static constexpr int kWideTargetMask = 1 << kWideTargetLayer;
    static constexpr float kWideTargetWidth = 1.8f;
    static void InstallLayer();
    static void AddWideTarget(Engine& engine, GameObject& bike);
};

}  // namespace hc
