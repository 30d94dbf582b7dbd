/*
 * Wires the traffic's vehicle component to a finished model and supplies what goes with it: sensor
 * masks, the wide sensing trigger of bikes and the explosion template. Equip looks parts up by
 * name, so the model must have its named children before the call. AddWideTarget puts its trigger
 * on a separate layer that Equip passes to the driver as a mask of its own, apart from the solid
 * objects in SensorMask.
 */
#include "content/traffic/TrafficVehicles.h"

#include <algorithm>

#include "content/GameLayers.h"
#include "content/effects/EffectTemplates.h"
#include "content/props/WorldProps.h"
#include "content/sounds/GameSounds.h"
#include "content/traffic/CityTraffic.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "traffic/AIVehicle.h"
#include "traffic/VehicleSensingTarget.h"

namespace hc {

namespace {
Ref<GameObject> TrafficVehiclePart(Transform& root, const char* name) {
    Transform* t = root.Find(name);
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

int TrafficVehicles::SensorMask() {
    // Each term clears one bit, so node triggers on layer 13 cannot stop a ray and pass for an
    // obstacle.
    return Physics::kDefaultRaycastLayers & ~(1 << GameLayers::kProjectile) & ~CityTraffic::kNodeMask;
}

void TrafficVehicles::InstallLayer() {
    LayerMask::SetLayerName(kWideTargetLayer, "VehicleSensing");
    for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(kWideTargetLayer, layer);
}

void TrafficVehicles::AddWideTarget(Engine& engine, GameObject& bike) {
    // Repeated for each bike, which is harmless since it sets the same name and the same ignored
    // pairs.
    InstallLayer();
    GameObject& target = engine.CreateGameObject("WideTarget", &bike.transform());
    target.layer = kWideTargetLayer;
    auto& box = target.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = {0, 0.6f, 0};
    box.size = {kWideTargetWidth, 1.2f, 2.2f};
    const Vector3 scale = target.transform().LossyScale();
    // Radius of a sphere around the target's origin that encloses the offset box: 0.6 for the
    // centre plus half the diagonal, about 1.54, gives 2.14 at scale 1. The largest axis scale
    // keeps a stretched bike covered. It is computed once, so rescaling the bike later needs a new
    // value.
    target.AddComponent<VehicleSensingTarget>().radius =
        (Vec::Magnitude(box.center) + Vec::Magnitude(box.size) / 2) * std::max({scale.x, scale.y, scale.z});
}

GameObject& TrafficVehicles::Equip(GameObject& vehicle, bool driven, bool bike) {
    auto* ai = vehicle.GetComponent<AIVehicle>();
    // Reusing an existing component lets a vehicle be equipped again without getting a second
    // driver.
    if (!ai) ai = &vehicle.AddComponent<AIVehicle>();
    Transform& root = vehicle.transform();
    ai->vehicleStatus = driven ? VehicleStatus::AI : VehicleStatus::EmptyOff;
    ai->isBike = bike;
    ai->forwardSpeed = kForwardSpeed;
    ai->layerMask = SensorMask();
    ai->wideTargetMask = kWideTargetMask;
    // Unlike the parts below, which become null when missing, a missing eye leaves the component's
    // current ray origin in place.
    if (Transform* eye = root.Find("RaycastPoint")) ai->raycastPoint = eye;
    ai->carBody = TrafficVehiclePart(root, "Body");
    ai->explosionCarObj = TrafficVehiclePart(root, "ExplosionCar");
    ai->fire = TrafficVehiclePart(root, "Fire");
    ai->Smoke = TrafficVehiclePart(root, "Smoke");
    ai->explosion = Explosion();
    if (Transform* sounds = root.Find("Sounds")) {
        if (Transform* horn = sounds->Find("Horn")) ai->horn = horn->gameObject().GetComponent<AudioSource>();
    }
    return vehicle;
}

TemplateRef TrafficVehicles::Explosion() {
    // The static template is created on first use and shared by all vehicles; each Build of it
    // makes a new blast.
    static const TemplateRef t = MakeTemplate("VehicleExplosion", [](Engine& e) -> GameObject& {
        GameObject& blast = EffectTemplates::Explosion()->Build(e);
        auto& sound = blast.AddComponent<AudioSource>();
        sound.clip = GameSounds::Get().explosion;
        sound.playOnAwake = true;
        sound.spatialBlend = 1;
        sound.minDistance = 6;
        sound.maxDistance = 300;
        AddExplosionPush(e, blast);  // throws loose props and bodies near the wreck
        return blast;
    });
    return t;
}

}  // namespace hc
