/*
 * Assembles a car from boxes and cylinders whose positions derive from a small table of
 * proportions, one row per body shape. The root carries the physics, and its children are the
 * intact body, a hidden wreck, wheels, door, seat, lights and sounds, which other components find
 * by name. The origin is at ground level in the middle of the car, with +z forward and the driver
 * on the left, at -x. The driver needs the seat point first, and the driving component is added
 * last, to the finished car.
 */
#include "content/vehicles/CarBuilder.h"

#include "content/cars/CarDriving.h"
#include "content/sounds/GameSounds.h"
#include "content/vehicles/VehicleDriver.h"
#include "content/vehicles/VehicleParts.h"
#include "core/StatusInGame.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshPrimitives.h"

namespace hc {

namespace {
// Length and width are full extents; sill, bodyTop and roof are heights above the origin. They
// must rise in that order and cabinFront must exceed cabinBack, or boxes get negative sizes.
struct Shape {
    float length, width, sill, bodyTop, roof;
    float cabinFront, cabinBack;  // z of the cabin's ends
};

Shape ShapeOf(CarShape shape) {
    switch (shape) {
        case CarShape::Hatchback:
            return {3.8f, 1.75f, 0.3f, 0.95f, 1.5f, 0.55f, -1.75f};
        case CarShape::Van:
            return {4.8f, 1.95f, 0.32f, 1.2f, 2.1f, 1.25f, -2.35f};
        case CarShape::Sports:
            return {4.4f, 1.85f, 0.25f, 0.78f, 1.18f, 0.45f, -1.0f};
        // Sedan and taxi share the row after the switch, which also serves any value without a
        // case of its own; the taxi differs only by its roof sign.
        case CarShape::Sedan:
        case CarShape::Taxi:
            break;
    }
    return {4.3f, 1.8f, 0.3f, 0.95f, 1.48f, 0.75f, -1.3f};
}
}  // namespace

GameObject& CarBuilder::Build(Engine& engine, const VehicleStyle& style, bool withDriver, int driverLook) {
    const Shape s = ShapeOf(style.shape);
    using P = VehicleParts;
    const auto box = MeshPrimitives::Box();
    const auto tube = MeshPrimitives::Cylinder(12);
    const Color glass{0.15f, 0.2f, 0.25f, 1}, chrome{0.75f, 0.75f, 0.78f, 1}, black{0.05f, 0.05f, 0.05f, 1};
    const float halfW = s.width / 2, halfL = s.length / 2;
    // For the sedan, cabin ends at 0.75 and -1.3 give a middle of -0.275 and a length of 2.05, so
    // the cabin sits behind the car's centre.
    const float cabinMid = (s.cabinFront + s.cabinBack) / 2, cabinLen = s.cabinFront - s.cabinBack;

    GameObject& car = engine.CreateGameObject(style.name);
    car.tag = "Vehicle";
    Transform& root = car.transform();
    auto& body = car.AddComponent<Rigidbody>();
    body.mass = 1200;
    body.angularDrag = 0.5f;
    body.interpolation = RigidbodyInterpolation::Interpolate;
    // Low chassis box (resting on the ground until the wheels come) and the cabin.
    auto& chassis = car.AddComponent<BoxCollider>();
    // Centre and size are chosen together to put the underside at 0.12 and the top at bodyTop: for
    // the sedan, centre 0.535 and height 0.83.
    chassis.center = {0, (0.12f + s.bodyTop) / 2, 0};
    chassis.size = {s.width, s.bodyTop - 0.12f, s.length};
    auto& cabin = car.AddComponent<BoxCollider>();
    // Starts exactly where the chassis box ends, so the two colliders meet without a gap; for the
    // sedan it covers y from 0.95 to 1.48.
    cabin.center = {0, (s.bodyTop + s.roof) / 2, cabinMid};
    cabin.size = {s.width - 0.12f, s.roof - s.bodyTop, cabinLen};
    car.AddComponent<StatusInGame>().hp = kHitPoints;

    // The intact body.
    GameObject& shell = P::Point(engine, root, "Body", {0, 0, 0});
    Transform& b = shell.transform();
    P::Part(engine, b, "Lower", box, style.paint, {0, (s.sill + s.bodyTop) / 2, 0},
            {s.width, s.bodyTop - s.sill, s.length});
    P::Part(engine, b, "Cabin", box, style.paint, {0, (s.bodyTop + s.roof) / 2, cabinMid},
            {s.width - 0.14f, s.roof - s.bodyTop, cabinLen});
    // The pane is 0.04 thick and shifted by 0.01, so 0.03 of it stands out of the cabin. With its
    // face level with the cabin's, the two surfaces would flicker.
    P::Part(engine, b, "Windscreen", box, glass, {0, (s.bodyTop + s.roof) / 2, s.cabinFront + 0.01f},
            {s.width - 0.24f, (s.roof - s.bodyTop) * 0.8f, 0.04f});
    P::Part(engine, b, "RearWindow", box, glass, {0, (s.bodyTop + s.roof) / 2, s.cabinBack - 0.01f},
            {s.width - 0.24f, (s.roof - s.bodyTop) * 0.75f, 0.04f});
    // Only the right side gets this pane; on the left the glass belongs to the door and swings
    // with it.
    P::Part(engine, b, "WindowsR", box, glass, {halfW - 0.06f, (s.bodyTop + s.roof) / 2 + 0.02f, cabinMid},
            {0.04f, (s.roof - s.bodyTop) * 0.7f, cabinLen - 0.25f});
    P::Part(engine, b, "BumperFront", box, style.trim, {0, s.sill + 0.08f, halfL + 0.03f},
            {s.width + 0.04f, 0.18f, 0.12f});
    // Reaches from 0.03 inside the body to 0.09 behind it, so no gap shows, and past the chassis
    // collider.
    P::Part(engine, b, "BumperBack", box, style.trim, {0, s.sill + 0.08f, -halfL - 0.03f},
            {s.width + 0.04f, 0.18f, 0.12f});
    for (float x : {-halfW + 0.3f, halfW - 0.3f}) {
        P::Part(engine, b, "Headlight", box, Color{1, 0.97f, 0.85f, 1},
                {x, s.bodyTop - 0.15f, halfL + 0.005f}, {0.32f, 0.12f, 0.02f}, {0, 0, 0}, true);
    }
    if (style.shape == CarShape::Taxi) {
        P::Part(engine, b, "TaxiSign", box, Color{1, 0.9f, 0.3f, 1}, {0, s.roof + 0.1f, cabinMid},
                {0.6f, 0.18f, 0.25f}, {0, 0, 0}, true);
    }
    // The burnt wreck, shown after an explosion.
    GameObject& wreck = P::Point(engine, root, "ExplosionCar", {0, 0, 0});
    const Color burnt{0.1f, 0.09f, 0.08f, 1};
    P::Part(engine, wreck.transform(), "Lower", box, burnt, {0, (0.15f + s.bodyTop) / 2, 0},
            {s.width, s.bodyTop - 0.15f, s.length});
    // The wreck's roof is crushed. For the sedan, centre 1.115 and height 0.38 put the top at
    // 1.305 instead of 1.48, while the bottom at 0.925 still overlaps the lower body.
    P::Part(engine, wreck.transform(), "Cabin", box, burnt, {0, (s.bodyTop + s.roof) / 2 - 0.1f, cabinMid},
            {s.width - 0.2f, s.roof - s.bodyTop - 0.15f, cabinLen});
    // Body and wreck fill the same space, so only one of them may be active at a time.
    wreck.SetActive(false);

    // Wheels.
    GameObject& wheels = P::Point(engine, root, "Wheels", {0, 0, 0});
    // The 0.12 is half of the 0.24 passed to each wheel, to keep the tyres from standing out past
    // the sides. The sedan gets 0.78 and 1.37.
    const float wx = halfW - 0.12f, wz = halfL - 0.78f;
    P::Wheel(engine, wheels.transform(), "FrontRight", {wx, kWheelRadius, wz}, kWheelRadius, 0.24f);
    P::Wheel(engine, wheels.transform(), "FrontLeft", {-wx, kWheelRadius, wz}, kWheelRadius, 0.24f);
    P::Wheel(engine, wheels.transform(), "BackRight", {wx, kWheelRadius, -wz}, kWheelRadius, 0.24f);
    P::Wheel(engine, wheels.transform(), "BackLeft", {-wx, kWheelRadius, -wz}, kWheelRadius, 0.24f);

    // The driver's door: hinged at its front edge on the left.
    const float doorLen = std::min(1.15f, cabinLen * 0.55f);
    // The pivot is the hinge itself and the door's parts extend backwards from it (negative z), so
    // rotating this object swings the door about its front edge.
    GameObject& door = P::Point(engine, root, "Door", {-halfW, s.sill, s.cabinFront - 0.05f});
    P::Part(engine, door.transform(), "Panel", box, style.paint,
            {-0.02f, (s.bodyTop - s.sill) / 2, -doorLen / 2}, {0.05f, s.bodyTop - s.sill, doorLen});
    P::Part(engine, door.transform(), "Window", box, glass,
            {-0.02f, (s.bodyTop - s.sill) + (s.roof - s.bodyTop) * 0.4f, -doorLen / 2},
            {0.04f, (s.roof - s.bodyTop) * 0.65f, doorLen - 0.1f});
    P::Part(engine, door.transform(), "Handle", box, chrome,
            {-0.05f, s.bodyTop - s.sill - 0.12f, -doorLen + 0.15f}, {0.03f, 0.04f, 0.14f});

    // Getting in: stand at the handle facing the car; sit at the seat.
    const float seatZ = s.cabinFront - 0.7f;
    P::HandleTrigger(engine, root, {-halfW - 0.65f, 0, seatZ + 0.1f}, 90, {1.3f, 1.8f, 1.8f});
    // The seat stands on the sill, with 0.22 as a lower limit; each shape in the table has a
    // higher sill, so the limit matters only for a new, lower one.
    GameObject& seat = P::Point(engine, root, "SitPoint", {-0.38f, std::max(0.22f, s.sill), seatZ});
    P::Part(engine, root, "SteeringWheel", tube, black, {-0.38f, s.bodyTop + 0.1f, seatZ + 0.5f},
            {0.36f, 0.02f, 0.36f}, {-65, 0, 0});
    P::CameraViews(engine, root, {{0, 2.6f, -7}, {0, 1.6f, 1.2f}, {0, 4.5f, -10}});
    // Lies 0.1 ahead of the chassis collider, at z = 2.25 for the sedan, so forward rays do not
    // begin inside the car's own box.
    P::Point(engine, root, "RaycastPoint", {0, 0.6f, halfL + 0.1f});

    // Lights (lamps the driving component switches) and effects.
    for (float x : {-halfW + 0.25f, halfW - 0.25f}) {
        // The sign of x picks the suffix, so the loop's first pass makes the left lamps and the
        // second the right ones.
        const bool left = x < 0;
        CarDriving::Lamp(engine, root, left ? "BrakeLight.L" : "BrakeLight.R", Color{0.3f, 0.03f, 0.03f, 1},
                         Color{1, 0.08f, 0.05f, 1}, {x, s.bodyTop - 0.15f, -halfL - 0.005f},
                         {0.3f, 0.12f, 0.02f});
        // Set inwards to clear the brake lamp: on the sedan the brake lamp spans 0.5 to 0.8 from
        // the middle and this one about 0.30 to 0.42.
        CarDriving::Lamp(engine, root, left ? "ReverseLight.L" : "ReverseLight.R",
                         Color{0.55f, 0.55f, 0.55f, 1}, Color{0.95f, 0.95f, 0.95f, 1},
                         {x * 0.55f, s.bodyTop - 0.15f, -halfL - 0.005f}, {0.12f, 0.08f, 0.02f});
    }
    P::DamageEffects(engine, root, {0, s.bodyTop, halfL - 0.7f});
    P::NitroJets(engine, root, {-0.45f, s.sill, -halfL - 0.1f}, {0.45f, s.sill, -halfL - 0.1f});
    // Created inactive, 0.6 above the roof, so it stays hidden until something activates it.
    P::Point(engine, root, "FreeText", {0, s.roof + 0.6f, 0}).SetActive(false);

    const GameSounds& sounds = GameSounds::Get();
    P::Sounds(engine, root,
              {{"IdleEngine", sounds.carEngine},
               {"Crash", sounds.crash},
               {"Horn", sounds.horn},
               {"Nitro", sounds.nitro},
               {"CloseDoor", sounds.doorClose},
               {"OpenDoor", sounds.doorOpen},
               {"BreakSound", sounds.skid}},
              "IdleEngine");
    if (withDriver) VehicleDriver::Build(engine, seat.transform(), driverLook, false);
    // Gets the same radius as the wheel models, so the wheels that carry the car and those drawn
    // agree in size.
    CarDriving::Equip(car, kWheelRadius);
    return car;
}

}  // namespace hc
