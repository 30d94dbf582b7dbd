/*
 * Fits the city's vehicles and the player with the components for getting in and driving, and
 * wires the scene around them. The car and bike functions look up named child parts and store them
 * on the entry components, leaving a reference empty where a part is missing. The player function
 * collects components already on the root, so it has to run after they are added. The scene
 * function connects the prompt, touch zones and chase camera, and installs callbacks that link
 * shooting to bikes and riders.
 */
#include "content/driving/VehicleEntry.h"

#include <string>

#include "content/GameLayers.h"
#include "content/hud/HudBuilder.h"
#include "content/sounds/GameSounds.h"
#include "content/vehicles/BikeBuilder.h"
#include "core/GameControl.h"
#include "core/StatusInGame.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/TouchControls.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerCamera.h"
#include "player/ProjectileHitHandler.h"
#include "player/ThirdPersonUserControl.h"
#include "traffic/AIVehicle.h"
#include "traffic/BikeControl.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/BikeRiderDeathController.h"
#include "vehicles/CarComponents.h"
#include "vehicles/CharacterComponents.h"
#include "vehicles/DriveVehicle.h"
#include "vehicles/DrivingTouchControls.h"
#include "vehicles/VehicleCamera.h"

namespace hc {

namespace {
// The chase framing of each kind: a car is seen over its roof, a bike from closer and lower.
constexpr float kCarDistance = 6.5f, kCarHeight = 2.4f;
constexpr float kBikeDistance = 4.5f, kBikeHeight = 1.7f;
constexpr float kCameraDamping = 2;
constexpr float kBikeTyreStiffness = 2;

// Walks a slash-separated path one child at a time. For "SitPoint/Driver" the first pass finds
// SitPoint and keeps "Driver"; the second finds no slash, takes the whole rest and ends the loop.
// A missing step gives null, and an empty path gives the root itself.
Transform* Child(Transform& root, const char* path) {
    Transform* t = &root;
    std::string rest = path;
    while (t && !rest.empty()) {
        const size_t slash = rest.find('/');
        t = t->Find(rest.substr(0, slash));
        rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
    }
    return t;
}

// Collects the children of "CameraViews" in their order there. A vehicle without that node gets an
// empty list but still has its chase distance and height.
CameraViewSetting ViewsOf(Transform& root, float distance, float height) {
    CameraViewSetting views;
    if (Transform* list = root.Find("CameraViews")) {
        for (Transform* view : list->Children()) views.cameraViews.emplace_back(view);
    }
    views.distance = distance;
    views.height = height;
    return views;
}

// Accepts the null that a failed path lookup returns, so a missing sound or particle child becomes
// an empty reference and needs no check at the call.
template <class T>
Ref<T> On(Transform* t) {
    return t ? Ref<T>(t->gameObject().GetComponent<T>()) : Ref<T>();
}
}  // namespace

GameObject& VehicleEntry::AddCarEntry(GameObject& car) {
    Transform& root = car.transform();
    auto& entry = car.AddComponent<CarComponents>();
    entry.handleTrigger = Child(root, "HandleTrigger");
    entry.door = Child(root, "Door");
    entry.sitPoint = Child(root, "SitPoint");
    // The driver is a child of the seat. In a car built without one this stays empty, which the
    // script probe reports as driver 0.
    entry.driver = Child(root, "SitPoint/Driver");
    entry.deathSoundClips = GameSounds::Get().deathCries;
    entry.cameraViewSetting = ViewsOf(root, kCarDistance, kCarHeight);
    // The label is optional, and the entry keeps its object instead of its transform, hence the
    // check before the dereference.
    if (Transform* label = Child(root, "FreeText")) entry.freeText = &label->gameObject();
    return car;
}

void VehicleEntry::AddBikeEntry(GameObject& bike, bool withRider) {
    Transform& root = bike.transform();
    // The traffic fills in the rest of the vehicle component.
    if (!bike.GetComponent<AIVehicle>()) {
        // A bike that already has a vehicle component keeps its own settings. Otherwise the status
        // follows the rider: AI with one, EmptyOff without.
        auto& vehicle = bike.AddComponent<AIVehicle>();
        vehicle.isBike = true;
        vehicle.vehicleStatus = withRider ? VehicleStatus::AI : VehicleStatus::EmptyOff;
    }

    auto& control = bike.AddComponent<BikeControl>();
    // The wheel radius comes from the builder that makes the bike, so the driving code and the
    // model share one number.
    control.bikeWheels.setting.Radius = BikeBuilder::kWheelRadius;
    control.bikeWheels.wheels.wheelFront = Child(root, "wheelFront");
    control.bikeWheels.wheels.wheelBack = Child(root, "wheelBack");
    control.bikeWheels.wheels.AxleFront = Child(root, "AxleFront");
    control.bikeWheels.wheels.AxleBack = Child(root, "AxleBack");
    control.bikeSounds.IdleEngine = On<AudioSource>(Child(root, "Sounds/IdleEngine"));
    control.bikeSounds.horn = On<AudioSource>(Child(root, "Sounds/Horn"));
    control.bikeSounds.crash = On<AudioSource>(Child(root, "Sounds/Crash"));
    control.bikeSounds.nitro = On<AudioSource>(Child(root, "Sounds/Nitro"));
    control.bikeParticles.shiftParticle1 = On<ParticleSystem>(Child(root, "ShiftParticle1"));
    control.bikeParticles.shiftParticle2 = On<ParticleSystem>(Child(root, "ShiftParticle2"));
    // The city's streets want a grippier tyre than the default: the boost and full throttle would
    // otherwise spin the back wheel at half grip.
    control.bikeSetting.stiffness = kBikeTyreStiffness;
    control.bikeSetting.MainBody = Child(root, "MainBody");
    control.bikeSetting.bikeSteer = Child(root, "Handlebar");

    auto& entry = bike.AddComponent<BikeComponents>();
    entry.handleTrigger = Child(root, "HandleTrigger");
    entry.sitPoint = Child(root, "SitPoint");
    entry.deathSoundClips = GameSounds::Get().deathCries;
    entry.cameraViewSetting = ViewsOf(root, kBikeDistance, kBikeHeight);
    // A parked bike is complete at this point: the driver reference stays empty, and there is no
    // hit box or death mark.
    if (!withRider) return;
    Transform* rider = Child(root, "SitPoint/Rider");
    if (!rider) return;
    entry.driver = rider;
    // What the aim ray strikes while the rider sits; dropped with the rider.
    GameObject& body = rider->gameObject();
    // The tag sits on the rider's own object and not on the bike, so a strike on the rider can be
    // told from one on the machine.
    body.tag = "Human";
    auto& hitBox = body.AddComponent<CapsuleCollider>();
    // A height of 1.3 about a centre at 0.75 covers 0.1 to 1.4 above the rider's origin, when the
    // capsule stands upright.
    hitBox.center = {0, 0.75f, 0};
    hitBox.radius = 0.25f;
    hitBox.height = 1.3f;
    // The status belongs to the bike, not the rider, and is looked up at this moment, so it has to
    // be on the bike before this function runs.
    body.AddComponent<BikeRiderDeathController>().status = bike.GetComponent<StatusInGame>();
}

void VehicleEntry::AddPlayerEntry(GameObject& playerRoot) {
    // The lookups below take what the root holds now; a component added to it later would not be
    // picked up.
    auto& parts = playerRoot.AddComponent<CharacterComponents>();
    parts.myRigidbody = playerRoot.GetComponent<Rigidbody>();
    parts.myCollider = playerRoot.GetComponent<Collider>();
    parts.myNavMeshObstacle = playerRoot.GetComponent<NavMeshObstacle>();
    parts.myThirdPersonCharacter = playerRoot.GetComponent<ThirdPersonCharacter>();
    parts.myThirdPersonUserControl = playerRoot.GetComponent<ThirdPersonUserControl>();
    // DriveVehicle gets its link to the parts here, after they are filled in, and the script probe
    // counts the enabled parts through that same link.
    playerRoot.AddComponent<DriveVehicle>().characterComponents = parts;
}

void VehicleEntry::SetUpScene(Engine& engine, VehicleCamera& camera, GameControl& control,
                              TouchControls* touch, GameObject& hud) {
    control.getInVehicle = BuildGetInPrompt(engine, hud);
    // Without touch controls the pointer is null and the driving zones are left out, while the
    // prompt and camera are still set up.
    if (touch) {
        DrivingTouchControls::AddZones(*touch);
        auto& zones = touch->gameObject().AddComponent<DrivingTouchControls>();
        zones.touch = touch;
        zones.control = control;
    }
    camera.rotationDamping = kCameraDamping;
    camera.heightDamping = kCameraDamping;
    camera.lineOfSightMask = GameLayers::LineOfSightMask();
    // The callback is static and outlasts the scene, so it is set once and a rule already in place
    // is kept. It captures nothing, so it holds no reference to a scene that has gone.
    if (!ProjectileHitHandler::isBike) {
        ProjectileHitHandler::isBike = [](GameObject& vehicle) {
            // The struck object may be a child part such as a wheel, so the search goes up through
            // its parents. Anything outside a vehicle counts as no bike.
            const auto* ai = vehicle.GetComponentInParent<AIVehicle>();
            return ai && ai->isBike;
        };
    }
    PlayerCamera::onRiderShot = [](GameObject& struck) {
        // This sets a mark on the rider's death component and leaves the rest to that component. A
        // hit with no rider above it in the hierarchy changes nothing.
        if (auto* rider = struck.GetComponentInParent<BikeRiderDeathController>()) rider->isDead = true;
    };
}

}  // namespace hc
