/*
 * Assembles a motorbike from primitive shapes under one rigid body, with the origin at ground
 * level and +z forward. Other components find the parts by name and move them separately, so both
 * the names and the parent of each part matter. The seat point must exist before the optional
 * rider is placed on it, and the entry component is added last, when the named parts are in place.
 */
#include "content/vehicles/BikeBuilder.h"

#include "content/sounds/GameSounds.h"
#include "content/traffic/TrafficVehicles.h"
#include "content/vehicles/VehicleDriver.h"
#include "content/driving/VehicleEntry.h"
#include "content/vehicles/VehicleParts.h"
#include "core/StatusInGame.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshPrimitives.h"

namespace hc {

GameObject& BikeBuilder::Build(Engine& engine, const VehicleStyle& style, bool withRider, int riderLook) {
    using P = VehicleParts;
    const auto box = MeshPrimitives::Box();
    const auto tube = MeshPrimitives::Cylinder(10);
    const Color metal{0.25f, 0.25f, 0.27f, 1}, black{0.05f, 0.05f, 0.05f, 1}, chrome{0.75f, 0.75f, 0.78f, 1};
    // Wheel centres sit one radius above the origin, so the tyres touch y = 0; the axles are 1.44
    // apart.
    constexpr float r = kWheelRadius, axleZ = 0.72f;

    GameObject& bike = engine.CreateGameObject(style.name);
    bike.tag = "Vehicle";
    Transform& root = bike.transform();
    auto& body = bike.AddComponent<Rigidbody>();
    body.mass = 220;
    body.angularDrag = 0.5f;
    body.interpolation = RigidbodyInterpolation::Interpolate;
    // Spans y from 0.05 to 0.95, which leaves the box just clear of the ground that the wheels
    // touch.
    auto& frame = bike.AddComponent<BoxCollider>();
    frame.center = {0, 0.5f, 0};
    frame.size = {0.5f, 0.9f, 2.0f};
    bike.AddComponent<StatusInGame>().hp = kHitPoints;

    // Only the parts that lean with the bike go under this pivot. Wheels, axles and handlebar hang
    // from the root, so tilting MainBody does not carry them along.
    GameObject& mainBody = P::Point(engine, root, "MainBody", {0, 0, 0});
    Transform& m = mainBody.transform();
    P::Part(engine, m, "Tank", box, style.paint, {0, 0.85f, 0.25f}, {0.34f, 0.22f, 0.55f}, {-8, 0, 0});
    P::Part(engine, m, "Seat", box, black, {0, 0.86f, -0.28f}, {0.3f, 0.1f, 0.6f});
    P::Part(engine, m, "Engine", box, metal, {0, 0.48f, 0.05f}, {0.32f, 0.32f, 0.5f});
    P::Part(engine, m, "Frame", box, style.trim, {0, 0.66f, 0}, {0.12f, 0.12f, 1.1f}, {-12, 0, 0});
    P::Part(engine, m, "Tail", box, style.paint, {0, 0.84f, -0.7f}, {0.24f, 0.16f, 0.4f}, {10, 0, 0});
    P::Part(engine, m, "Exhaust", tube, chrome, {0.2f, 0.38f, -0.45f}, {0.08f, 0.35f, 0.08f}, {80, 0, 0});
    P::Part(engine, m, "Headlight", box, Color{1, 0.97f, 0.85f, 1}, {0, 0.95f, 0.78f}, {0.14f, 0.12f, 0.04f},
            {0, 0, 0}, true);

    // Fork and swing arm follow the suspension; the wheels turn inside them.
    GameObject& forkAxle = P::Point(engine, root, "AxleFront", {0, r, axleZ});
    P::Part(engine, forkAxle.transform(), "Fork", tube, chrome, {0, 0.35f, -0.08f}, {0.05f, 0.36f, 0.05f},
            {-18, 0, 0});
    // The pivot lies at the rear wheel's centre and the arm reaches 0.6 forward from it, towards
    // the middle of the bike.
    GameObject& swingArm = P::Point(engine, root, "AxleBack", {0, r, -axleZ});
    P::Part(engine, swingArm.transform(), "Arm", box, metal, {0, 0.05f, 0.3f}, {0.08f, 0.06f, 0.6f},
            {-6, 0, 0});
    // The wheels share the axles' positions but are not their children. Spinning a wheel therefore
    // leaves the fork or arm still, and suspension travel has to be applied to both objects.
    P::Wheel(engine, root, "wheelFront", {0, r, axleZ}, r, 0.12f);
    P::Wheel(engine, root, "wheelBack", {0, r, -axleZ}, r, 0.16f);
    // The pivot is at the middle of the bar, so steering turns the bar about its own centre; the
    // tube is laid on its side by the 90 degree roll.
    GameObject& bar = P::Point(engine, root, "Handlebar", {0, 1.02f, 0.56f});
    P::Part(engine, bar.transform(), "Bar", tube, black, {0, 0, 0}, {0.04f, 0.34f, 0.04f}, {0, 0, 90});

    // Placed on the left of the bike and turned 90 degrees, so that its forward direction points
    // at the bike.
    P::HandleTrigger(engine, root, {-0.95f, 0, -0.1f}, 90, {1.2f, 1.8f, 1.6f});
    GameObject& seat = P::Point(engine, root, "SitPoint", {0, 0.24f, -0.18f});
    P::CameraViews(engine, root, {{0, 2.2f, -5.5f}, {0, 1.5f, 0.4f}, {0, 3.8f, -8}});
    // Lies 0.1 ahead of the frame collider, whose front is at z = 1.0, so a ray cast forward from
    // here does not start inside the bike itself.
    P::Point(engine, root, "RaycastPoint", {0, 0.6f, 1.1f});
    TrafficVehicles::AddWideTarget(engine, bike);
    P::Part(engine, root, "BrakeLight", box, Color{0.6f, 0.04f, 0.04f, 1}, {0, 0.86f, -0.92f},
            {0.12f, 0.06f, 0.02f}, {0, 0, 0}, true);
    P::NitroJets(engine, root, {-0.2f, 0.38f, -0.9f}, {0.2f, 0.38f, -0.9f});

    const GameSounds& sounds = GameSounds::Get();
    // TrafficVehicles::Equip looks for "Sounds" and then "Horn", so renaming this entry would
    // leave a driven bike without its horn.
    P::Sounds(engine, root,
              {{"IdleEngine", sounds.bikeEngine},
               {"Horn", sounds.bikeHorn},
               {"Crash", sounds.crash},
               {"Nitro", sounds.nitro}},
              "IdleEngine");
    if (withRider) VehicleDriver::Build(engine, seat.transform(), riderLook, true);
    // The entry component is told whether the seat is already taken, so the flag must match the
    // rider built above.
    VehicleEntry::AddBikeEntry(bike, withRider);
    return bike;
}

}  // namespace hc
