// The car and bike templates carry the named parts the driving and vehicle-entry components use,
// and stand on their own on a street.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/vehicles/VehicleTemplates.h"
#include "core/StatusInGame.h"
#include "platform/anim/AnimationService.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace hc {
namespace {

// Follows a slash-separated path one child at a time and returns null at the first missing part.
// For "Wheels/FrontLeft" the slash is at 6, so it finds "Wheels", moves the start to 7, and takes
// the rest as the last name.
Transform* Path(GameObject& root, const std::string& path) {
    Transform* t = &root.transform();
    size_t start = 0;
    while (t && start <= path.size()) {
        const size_t slash = path.find('/', start);
        t = t->Find(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return t;
}

class Vehicles : public ::testing::Test {
  protected:
    Engine engine;
    // Services are registered as members, so they exist before the constructor body adds a
    // collider.
    PhysicsWorld& physics = engine.AddService<PhysicsWorld>();
    AnimationService& animation = engine.AddService<AnimationService>();

    Vehicles() {
        GameObject& street = engine.CreateGameObject("Street");
        street.tag = "street";
        // The slab is 1 unit thick and centred at -0.5, which puts its top at y = 0, the height at
        // which the vehicles are placed.
        street.transform().SetPosition({0, -0.5f, 0});
        street.AddComponent<BoxCollider>().size = {200, 1, 200};
    }
    // Physics settings are global and would otherwise carry over into the next test.
    ~Vehicles() override { Physics::ResetSettings(); }

    // Checks what cars and bikes have in common, plus the named parts passed in. A failed ASSERT
    // leaves just this helper, and the calling test goes on.
    void ExpectParts(GameObject& v, const std::vector<std::string>& parts) {
        EXPECT_EQ(v.tag, "Vehicle");
        EXPECT_NE(v.GetComponent<Rigidbody>(), nullptr);
        EXPECT_NE(v.GetComponent<StatusInGame>(), nullptr);
        for (const std::string& p : parts) EXPECT_NE(Path(v, p), nullptr) << p;
        Transform* handle = Path(v, "HandleTrigger");
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->gameObject().tag, "HandleTrigger");
        auto* trigger = handle->gameObject().GetComponent<BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger);
        // The player stands at the handle facing the vehicle's side.
        EXPECT_LT(handle->LocalPosition().x, 0);
        // The handle lies on the negative x side at ground height and its forward points along +x,
        // so a player placed there looks at the vehicle.
        EXPECT_NEAR(handle->LocalPosition().y, 0, 1e-4f);
        EXPECT_GT(handle->Forward().x, 0.99f);
        EXPECT_EQ(Path(v, "CameraViews")->ChildCount(), 3);
        for (AudioSource* s : v.GetComponentsInChildren<AudioSource>(true)) {
            // A source that played on awake would sound as soon as the vehicle was spawned, and
            // one without a clip would stay silent when triggered.
            EXPECT_FALSE(s->playOnAwake) << s->gameObject().name;
            EXPECT_TRUE(s->clip) << s->gameObject().name;
        }
    }
};

TEST_F(Vehicles, CarsHaveWheelsDoorsSeatAndViews) {
    for (size_t i = 0; i < VehicleTemplates::CarStyles().size(); ++i) {
        // Cars stand 10 units apart so that they do not touch when physics runs below.
        GameObject& car = engine.Instantiate(*VehicleTemplates::Car(static_cast<int>(i), false),
                                             {10.0f * static_cast<float>(i), 0, 0}, kIdentity);
        SCOPED_TRACE(car.name);
        ExpectParts(car, {"Body",
                          "ExplosionCar",
                          "Wheels/FrontRight",
                          "Wheels/FrontLeft",
                          "Wheels/BackRight",
                          "Wheels/BackLeft",
                          "Door",
                          "SitPoint",
                          "RaycastPoint",
                          "SteeringWheel",
                          "BrakeLight.L",
                          "BrakeLight.R",
                          "ReverseLight.L",
                          "ReverseLight.R",
                          "Smoke",
                          "Fire",
                          "ShiftParticle1",
                          "ShiftParticle2",
                          "FreeText",
                          "Sounds/IdleEngine",
                          "Sounds/Crash",
                          "Sounds/Horn",
                          "Sounds/Nitro",
                          "Sounds/CloseDoor",
                          "Sounds/OpenDoor",
                          "Sounds/BreakSound"});
        // The wreck and the smoke must be present but switched off, or a new car would appear
        // already destroyed.
        EXPECT_FALSE(Path(car, "ExplosionCar")->gameObject().ActiveSelf());
        EXPECT_FALSE(Path(car, "Smoke")->gameObject().ActiveSelf());
        EXPECT_EQ(Path(car, "SitPoint")->ChildCount(), 0);  // parked: empty
        // The door opens outward with a positive turn about y.
        Transform& door = *Path(car, "Door");
        // The point lies one unit behind the door's origin. A turn of 45 degrees about y moves it
        // about 0.71 towards negative x, so the limit of 0.5 holds for an outward swing and fails
        // for an inward one.
        const Vector3 closedEdge = door.TransformPoint({0, 0, -1});
        door.SetLocalRotation(Rot::Euler(0, 45, 0));
        EXPECT_LT(door.TransformPoint({0, 0, -1}).x, closedEdge.x - 0.5f);
    }
    // Two seconds of simulation let each car settle. A badly placed wheel or collider would then
    // show up as a car that has sunk, been thrown up or tipped over.
    for (int i = 0; i < 120; ++i) engine.RunFrame(1.0f / 60);
    for (GameObject* car : engine.FindGameObjectsWithTag("Vehicle")) {
        EXPECT_NEAR(car->transform().Position().y, 0, 0.2f) << car->name;
        // An up vector with y above 0.99 allows a tilt of about 8 degrees.
        EXPECT_GT(car->transform().Up().y, 0.99f) << car->name;
    }
}

TEST_F(Vehicles, BikesHaveWheelsAxlesSeatAndViews) {
    // Bikes are checked for their parts alone; no frames run, so nothing here says that they stay
    // upright.
    for (size_t i = 0; i < VehicleTemplates::BikeStyles().size(); ++i) {
        GameObject& bike = engine.Instantiate(*VehicleTemplates::Bike(static_cast<int>(i), false),
                                              {5.0f * static_cast<float>(i), 0, 0}, kIdentity);
        SCOPED_TRACE(bike.name);
        ExpectParts(bike, {"MainBody", "wheelFront", "wheelBack", "AxleFront", "AxleBack", "Handlebar",
                           "SitPoint", "RaycastPoint", "BrakeLight", "ShiftParticle1", "ShiftParticle2",
                           "Sounds/IdleEngine", "Sounds/Horn", "Sounds/Crash", "Sounds/Nitro"});
    }
}

TEST_F(Vehicles, TrafficVehiclesComeWithASeatedDriver) {
    const auto traffic = VehicleTemplates::Traffic();
    // Traffic offers one template for each car style and each bike style, so a new style has to
    // appear there too.
    ASSERT_EQ(traffic.size(), VehicleTemplates::CarStyles().size() + VehicleTemplates::BikeStyles().size());
    for (const TemplateRef& t : traffic) {
        GameObject& v = engine.Instantiate(*t, {0, 0, 0}, kIdentity);
        SCOPED_TRACE(v.name);
        Transform* seat = Path(v, "SitPoint");
        // The count is asserted so that GetChild(0) is not called on an empty seat.
        ASSERT_EQ(seat->ChildCount(), 1);
        GameObject& driver = seat->GetChild(0)->gameObject();
        EXPECT_NE(driver.GetComponent<Animator>(), nullptr);
        EXPECT_NE(driver.GetComponent<AudioSource>(), nullptr);
        // The driver's bodies must be kinematic, so that the simulation does not pull the seated
        // figure apart or push it against the vehicle.
        for (Rigidbody* bone : driver.GetComponentsInChildren<Rigidbody>()) EXPECT_TRUE(bone->isKinematic);
        // Each vehicle uses the same spot at the origin, so the old one is destroyed and a frame
        // is run before the next is created.
        engine.Destroy(v);
        engine.RunFrame(1.0f / 60);
    }
}

}  // namespace
}  // namespace hc
