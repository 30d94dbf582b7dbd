// The chase camera: damped yaw along the shorter way, damped height, pulled in by walls, frozen
// after play ends.
#include <gtest/gtest.h>

#include "vehicles/DrivingFixture.h"

namespace hc::testing {

TEST(VehicleCameraEasing, YawClosesItsShareOfTheRemainingAngleTheShorterWay) {
    struct Case {
        float from, to, damping, expected;
    };
    // Damping 2 at 0.02 s a frame closes 4 % of what is left.
    for (const Case& c : {Case{350, 10, 2, 350.8f}, Case{10, 350, 2, 9.2f}, Case{0, 100, 2, 4},
                          Case{90, 270, 0, 90}, Case{0, 100, 100, 100}}) {
        // The share is damping times frame time, 2 * 0.02 = 0.04. From 350 to 10 the shorter way
        // is +20, so the yaw gains 0.8 and reaches 350.8; from 10 to 350 it is -20, giving 9.2.
        // Damping 0 leaves the yaw alone, and damping 100 would give a share of 2, which has to
        // stop at the target instead of overshooting to 200.
        EXPECT_NEAR(VehicleCamera::EaseYaw(c.from, c.to, c.damping, 0.02f), c.expected, 1e-3f)
            << c.from << " -> " << c.to << " damping " << c.damping;
    }
    EXPECT_NEAR(VehicleCamera::EaseHeight(1, 3, 2, 0.02f), 1.08f, 1e-5f);
}

class VehicleCameraTest : public DrivingFixture {
  protected:
    VehicleCameraTest() {
        rig = &AddCamera({0, 1, -5}, 350);
        camera = &rig->AddComponent<VehicleCamera>();
        camera->rotationDamping = 2;
        camera->heightDamping = 2;
        car = &engine.CreateGameObject("Car");
        car->transform().SetRotation(Rot::Euler(0, 10, 0));
        camera->target = &car->transform();
        // Start the camera behind the car at yaw 350, at the look height.
        rig->transform().SetPositionAndRotation(
            Rot::Rotate(Rot::Euler(0, 350, 0), Vec::kBack) * 5.0f + Vector3{0, 1, 0}, Rot::Euler(0, 350, 0));
    }
    float Yaw() const { return rig->transform().EulerAngles().y; }
    // Horizontal distance from the world origin, which equals the distance to the car only while
    // the car stands there.
    float Behind() const {
        const Vector3 p = rig->transform().Position();
        return std::sqrt(p.x * p.x + p.z * p.z);
    }

    GameObject* rig = nullptr;
    VehicleCamera* camera = nullptr;
    GameObject* car = nullptr;
};

TEST_F(VehicleCameraTest, SwingsBehindTheCarThroughNorthAtFourPercentAFrame) {
    float remaining = 20;
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        // 20 degrees shrink to 19.2, 18.43 and 17.69 over the three frames.
        remaining *= 0.96f;
        EXPECT_NEAR(Mathf::DeltaAngle(Yaw(), 10), remaining, 0.02f) << "frame " << frame;
        EXPECT_NEAR(Behind(), 5, 1e-3f);
    }
    RunSeconds(5);
    EXPECT_NEAR(Mathf::DeltaAngle(Yaw(), 10), 0, 0.01f);
    // Never went the long way round through 180.
    EXPECT_TRUE(Yaw() > 340 || Yaw() < 11);
}

TEST_F(VehicleCameraTest, AWallBehindPullsTheCameraInAndAfterPlayEndsItStays) {
    // With the car facing the camera's own yaw there is no swing, so a change in distance comes
    // from the wall alone.
    car->transform().SetRotation(Rot::Euler(0, 350, 0));
    camera->lineOfSightMask = Physics::kDefaultRaycastLayers;
    const Vector3 back = Rot::Rotate(Rot::Euler(0, 350, 0), Vec::kBack);
    // The wall is 1 thick and centred 2.5 behind the car, turned to face it, so its near face lies
    // at 2.0.
    AddWall(back * 2.5f + Vector3{0, 1, 0}, {6, 6, 1}).transform().SetRotation(Rot::Euler(0, 350, 0));
    Frames(2);
    EXPECT_NEAR(Behind(), 2, 0.02f);

    GlobalConstant::isGameOver = true;
    const Vector3 before = rig->transform().Position();
    // A camera still following would leave its place for a car moved and turned this far.
    car->transform().SetPositionAndRotation({30, 0, 30}, Rot::Euler(0, 90, 0));
    Frames(10);
    EXPECT_TRUE(Vec::ApproxEqual(rig->transform().Position(), before));
}

TEST_F(VehicleCameraTest, TheViewSwitchCyclesThroughTheViewPointsAndBack) {
    AddManagers(ControlMode::simple);
    Frames(1);  // the manager has taken the scene's vehicle camera
    GameObject& view = engine.CreateGameObject("View1", &car->transform());
    view.transform().SetLocalPosition({0, 4, -10});
    camera->cameraSwitchView = {&view.transform()};
    // AddManagers built a second rig with its own vehicle camera, so the manager is pointed at
    // this test's camera before switching.
    control->vehicleCamera = camera;
    control->CameraSwitch();
    Frames(1);
    EXPECT_TRUE(Vec::ApproxEqual(rig->transform().Position(), view.transform().Position()));
    // With a single view point in the list, the second switch wraps round to 0, the chase
    // position.
    control->CameraSwitch();
    EXPECT_EQ(camera->Switch, 0);
    Frames(1);
    EXPECT_NEAR(Behind(), 5, 0.01f);
}

}  // namespace hc::testing
