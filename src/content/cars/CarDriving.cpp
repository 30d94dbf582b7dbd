/*
 * Turns a built car into one that can be driven, and offers such a car as a named template. Equip
 * finds wheels, lamps, sounds and jets by their path under the car's root and stores them in a
 * VehicleControl, so those children must exist, under these exact names, before it runs. Lamp
 * builds a light in the shape Equip looks for, a housing with a child called "Lamp". A part that
 * is not found leaves an empty reference instead of stopping the setup.
 */
#include "content/cars/CarDriving.h"

#include <string>

#include "content/effects/EffectTemplates.h"
#include "content/effects/MaterialCache.h"
#include "content/sounds/GameSounds.h"
#include "content/sounds/VehicleSounds.h"
#include "content/vehicles/VehicleTemplates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "traffic/AIVehicle.h"
#include "traffic/VehicleControl.h"

namespace hc {

namespace {
// Goes down one child per path segment: "Wheels/FrontRight" looks for "Wheels" under the root,
// then "FrontRight" under that. The first missing child ends the walk with null.
Transform* CarPart(Transform& root, const std::string& path) {
    Transform* t = &root;
    size_t from = 0;
    while (t && from <= path.size()) {
        const size_t slash = path.find('/', from);
        t = t->Find(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return t;
}

template <class T>
Ref<T> CarPartComponent(Transform& root, const std::string& path) {
    // Gives null for a missing part as well as for a part without the component.
    Transform* t = CarPart(root, path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

// Street and pavement squeal and smoke grey; grass throws up brown dust.
std::vector<VehicleControl::HitGround> CityGrounds() {
    const GameSounds& game = GameSounds::Get();
    const VehicleSounds& tyres = VehicleSounds::Get();
    VehicleControl::HitGround street;
    street.tag = "street";
    street.grounded = false;
    street.brakeSound = game.skid;
    street.groundSound = tyres.tyreRoll;
    street.brakeColor = {0.8f, 0.8f, 0.8f, 0.7f};
    VehicleControl::HitGround grass;
    grass.tag = "grass";
    grass.grounded = true;
    grass.brakeSound = tyres.looseSkid;
    grass.groundSound = tyres.looseRoll;
    grass.brakeColor = {0.5f, 0.4f, 0.28f, 0.7f};
    return {street, grass};
}
}  // namespace

// Returns the housing; the light and the glowing lens sit on its child. The name passed in must
// match the one Equip searches for, such as "BrakeLight.L".
GameObject& CarDriving::Lamp(Engine& engine, Transform& root, const char* name, Color housing, Color glow,
                             Vector3 at, Vector3 size) {
    const auto box = MeshPrimitives::Box();
    GameObject& o = engine.CreateGameObject(name, &root);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalScale(size);
    o.AddComponent<MeshRenderer>(box, MaterialCache::Flat(housing));
    GameObject& lens = engine.CreateGameObject("Lamp", &o.transform());
    lens.transform().SetLocalPosition({0, 0, 0});
    // Relative to the housing: slightly smaller across but deeper, so the lens shows beyond the
    // housing. A depth of 0.05 gives a lens of 0.06.
    lens.transform().SetLocalScale({0.9f, 0.9f, 1.2f});
    auto& renderer = lens.AddComponent<MeshRenderer>(box, MaterialCache::Glow(glow));
    renderer.castShadows = false;
    auto& light = lens.AddComponent<Light>();
    light.type = LightType::Point;
    light.color = glow;
    light.shadows = LightShadows::None;
    // The lamp starts dark: zero intensity, with light and lens both disabled. Whatever lights it
    // has to deal with all three.
    light.intensity = 0;
    light.SetEnabled(false);
    renderer.SetEnabled(false);
    return o;
}

void CarDriving::Equip(GameObject& car, float wheelRadius) {
    Transform& root = car.transform();
    auto& control = car.AddComponent<VehicleControl>();
    control.wheelSkidmarks = true;

    VehicleControl::ConnectWheel& w = control.carWheels.wheels;
    w.frontRight = CarPart(root, "Wheels/FrontRight");
    w.frontLeft = CarPart(root, "Wheels/FrontLeft");
    w.backRight = CarPart(root, "Wheels/BackRight");
    w.backLeft = CarPart(root, "Wheels/BackLeft");
    // Both axles are driven.
    w.frontWheelDrive = true;
    w.backWheelDrive = true;
    control.carWheels.setting.Radius = wheelRadius;

    // Each list gets two entries, left before right, even if a lamp is missing.
    for (const char* side : {"L", "R"}) {
        const std::string s = side;
        control.carLights.brakeLights.push_back(CarPartComponent<Light>(root, "BrakeLight." + s + "/Lamp"));
        control.carLights.reverseLights.push_back(
            CarPartComponent<Light>(root, "ReverseLight." + s + "/Lamp"));
    }

    VehicleControl::CarSounds& sounds = control.carSounds;
    sounds.IdleEngine = CarPartComponent<AudioSource>(root, "Sounds/IdleEngine");
    sounds.crash = CarPartComponent<AudioSource>(root, "Sounds/Crash");
    sounds.horn = CarPartComponent<AudioSource>(root, "Sounds/Horn");
    sounds.nitro = CarPartComponent<AudioSource>(root, "Sounds/Nitro");
    sounds.closeDoor = CarPartComponent<AudioSource>(root, "Sounds/CloseDoor");
    sounds.openDoor = CarPartComponent<AudioSource>(root, "Sounds/OpenDoor");
    sounds.breakSound = CarPartComponent<AudioSource>(root, "Sounds/BreakSound");
    // The sound may be absent, so it is checked before its settings are touched.
    if (sounds.IdleEngine) {
        // The driving component starts and stops it with the car.
        sounds.IdleEngine->volume = 0.5f;
        sounds.IdleEngine->dopplerLevel = 1;
    }

    control.carParticles.brakeParticlePerfab = EffectTemplates::Dust();
    control.carParticles.shiftParticle1 = CarPartComponent<ParticleSystem>(root, "ShiftParticle1");
    control.carParticles.shiftParticle2 = CarPartComponent<ParticleSystem>(root, "ShiftParticle2");
    // The list holds copies of the references, but they point to the car's own particle systems.
    // Both jets are silenced here until something raises their rate.
    for (const Ref<ParticleSystem>& jet :
         {control.carParticles.shiftParticle1, control.carParticles.shiftParticle2}) {
        if (jet) jet->emissionRate = 0;
    }

    control.carSetting.carSteer = CarPart(root, "SteeringWheel");
    control.carSetting.hitGround = CityGrounds();
}

// Unknown names give null. The template is made once, on the first match, while its function runs
// for each car built from it.
TemplateRef CarDriving::Scripted(std::string_view name) {
    if (name != "Driven car") return nullptr;
    static const TemplateRef t = MakeTemplate("Driven car", [](Engine& e) -> GameObject& {
        GameObject& car = VehicleTemplates::Car(0, false)->Build(e);
        // Set after the build, on the finished car; one without an AIVehicle is returned as it is.
        if (auto* vehicle = car.GetComponent<AIVehicle>()) vehicle->vehicleStatus = VehicleStatus::Player;
        return car;
    });
    return t;
}

}  // namespace hc
