// Getting into and out of a car and a bike: the request, the carried sequence, the seat, the
// cameras, the vehicle's status, and the player's parts switched off and back on.
#include <gtest/gtest.h>

#include "platform/nav/NavMeshObstacle.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "player/ThirdPersonUserControl.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/CarComponents.h"
#include "vehicles/DriveVehicle.h"
#include "vehicles/DrivingFixture.h"

namespace hc::testing {

class DriveVehicleTest : public DrivingFixture {
  protected:
    // The player a step away from the vehicle's door handle.
    GameObject& PlayerAtHandle(GameObject& vehicle) {
        Frames(1);
        Transform* handle = vehicle.transform().Find("HandleTrigger");
        GameObject& player = AddDriver(handle->Position() + Vector3{-0.3f, 0.02f, 0.2f});
        drive = player.GetComponent<DriveVehicle>();
        return player;
    }

    void ExpectOnFoot(GameObject& player) {
        EXPECT_EQ(player.transform().Parent(), nullptr);
        EXPECT_TRUE(player.GetComponent<ThirdPersonUserControl>()->IsEnabled());
        EXPECT_TRUE(player.GetComponent<ThirdPersonCharacter>()->IsEnabled());
        EXPECT_TRUE(player.GetComponent<NavMeshObstacle>()->IsEnabled());
        EXPECT_TRUE(player.GetComponent<CapsuleCollider>()->IsEnabled());
        auto* body = player.GetComponent<Rigidbody>();
        EXPECT_FALSE(body->isKinematic);
        EXPECT_EQ(body->interpolation, RigidbodyInterpolation::Interpolate);
        EXPECT_TRUE(playerCamera->IsEnabled());
        EXPECT_FALSE(vehicleCamera->IsEnabled());
        const Vector3 e = player.transform().EulerAngles();
        EXPECT_NEAR(e.x, 0, 1e-3f);
        EXPECT_NEAR(e.z, 0, 1e-3f);
    }

    void ExpectSeated(GameObject& player, GameObject& vehicle) {
        EXPECT_TRUE(GlobalConstant::isOnVehicle);
        EXPECT_EQ(VehicleOf(vehicle).vehicleStatus, VehicleStatus::Player);
        EXPECT_FALSE(player.GetComponent<ThirdPersonUserControl>()->IsEnabled());
        EXPECT_FALSE(player.GetComponent<CapsuleCollider>()->IsEnabled());
        EXPECT_TRUE(player.GetComponent<Rigidbody>()->isKinematic);
        EXPECT_FALSE(playerCamera->IsEnabled());
        EXPECT_TRUE(vehicleCamera->IsEnabled());
        EXPECT_EQ(vehicleCamera->target.Get(), &vehicle.transform());
    }

    DriveVehicle* drive = nullptr;
};

TEST_F(DriveVehicleTest, HoldingFAtTheHandleCarriesThePlayerIntoTheCarAndBackOut) {
    AddManagers(ControlMode::simple);
    GameObject& car = AddCar(true);
    VehicleOf(car).vehicleStatus = VehicleStatus::EmptyOn;
    GameObject& player = PlayerAtHandle(car);
    auto* entry = car.GetComponent<CarComponents>();
    const Ref<GameObject> driver = &entry->driver->gameObject();
    Frames(5);
    EXPECT_FALSE(drive->gettingOnCar);  // no request, only the button

    input->KeyEvent(KeyCode::F, true);
    ASSERT_TRUE(RunUntil([&] { return drive->gettingOnCar; }, 1));
    EXPECT_TRUE(GlobalConstant::inCar);
    EXPECT_FALSE(GlobalConstant::isOnBike);
    EXPECT_TRUE(GlobalConstant::isHumanFireOnCar);

    float widestDoor = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            widestDoor = std::max(widestDoor, entry->door->LocalEulerAngles().y);
            return drive->playerCarStatus == PlayerCarStatus::Sit;
        },
        15));
    EXPECT_NEAR(widestDoor, 45, 1);
    EXPECT_EQ(player.transform().Parent(), entry->sitPoint.Get());
    EXPECT_LT(Vec::Distance(player.transform().Position(), entry->sitPoint->Position()), 0.05f);
    EXPECT_FALSE(entry->driver);
    ASSERT_TRUE(driver);
    EXPECT_EQ(driver->transform().Parent(), nullptr);
    Frames(1);
    ExpectSeated(player, car);

    // F still held: once the seat's animation has played, the player gets out; the door closes
    // before the player counts as off the vehicle.
    ASSERT_TRUE(RunUntil([&] { return drive->playerCarStatus == PlayerCarStatus::OutCar; }, 10));
    EXPECT_EQ(VehicleOf(car).vehicleStatus, VehicleStatus::EmptyOn);
    while (drive->gettingOnCar) {
        EXPECT_TRUE(GlobalConstant::isOnVehicle);
        Frames(1);
    }
    EXPECT_FALSE(GlobalConstant::isOnVehicle);
    EXPECT_NEAR(Mathf::DeltaAngle(entry->door->LocalEulerAngles().y, 0), 0, 1);
    ExpectOnFoot(player);
    EXPECT_TRUE(GlobalConstant::inCar);  // not cleared on leaving
    EXPECT_FALSE(GlobalConstant::isHumanFireOnCar);

    // Still holding F at the handle does not start another entry; a new press does.
    Frames(20);
    EXPECT_FALSE(drive->gettingOnCar);
    input->KeyEvent(KeyCode::F, false);
    Frames(2);
    input->KeyEvent(KeyCode::F, true);
    EXPECT_TRUE(RunUntil([&] { return drive->gettingOnCar; }, 1));

    RunSeconds(10);
    EXPECT_FALSE(driver);  // the thrown-out driver is gone 10 s after
}

TEST_F(DriveVehicleTest, OnTouchTheGetInButtonEntersABikeAndASecondRequestWithinThreeSecondsIsIgnored) {
    AddManagers(ControlMode::touch);
    GameObject& bike = AddBike(false);
    GameObject& player = PlayerAtHandle(bike);
    auto* entry = bike.GetComponent<BikeComponents>();
    control->GetInVehicle();
    ASSERT_TRUE(RunUntil([&] { return drive->gettingOnBike; }, 1));
    EXPECT_FALSE(GlobalConstant::inCar);
    EXPECT_TRUE(GlobalConstant::isOnBike);
    ASSERT_TRUE(RunUntil([&] { return drive->playerBikeStatus == PlayerBikeStatus::Sit; }, 10));
    Frames(1);
    ExpectSeated(player, bike);
    EXPECT_EQ(player.transform().Parent(), entry->sitPoint.Get());

    // Asked to get out at once: still inside the 3 s lock-out of the get-in request.
    ASSERT_LT(Now(), 3.0);
    control->GetOutVehicle();
    EXPECT_TRUE(GameControl::driving);
    RunUntil([&] { return Now() > 3.05; }, 4);
    EXPECT_EQ(drive->playerBikeStatus, PlayerBikeStatus::Sit);
    control->GetOutVehicle();
    EXPECT_FALSE(GameControl::driving);
    ASSERT_TRUE(RunUntil([&] { return drive->playerBikeStatus == PlayerBikeStatus::GettingOff; }, 5));
    // A rider is off the vehicle as soon as getting off starts.
    Frames(1);
    EXPECT_FALSE(GlobalConstant::isOnVehicle);
    EXPECT_EQ(VehicleOf(bike).vehicleStatus, VehicleStatus::EmptyOn);
    ASSERT_TRUE(RunUntil([&] { return !drive->gettingOnBike; }, 5));
    EXPECT_FALSE(GlobalConstant::isOnBike);
    ExpectOnFoot(player);
}

}  // namespace hc::testing
