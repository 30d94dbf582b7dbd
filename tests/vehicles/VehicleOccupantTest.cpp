// The computer riders and drivers of the city's vehicles: a shot rider empties the bike, a taken
// vehicle throws its rider or driver off (crying unless the vehicle stood empty), and whoever was
// thrown off is removed 10 s later.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/BikeRiderDeathController.h"
#include "vehicles/CarComponents.h"
#include "vehicles/DrivingFixture.h"

namespace hc::testing {

class VehicleOccupantTest : public DrivingFixture {
  protected:
    VehicleOccupantTest() { AddManagers(ControlMode::simple); }

    static bool Crying(const Ref<GameObject>& occupant) {
        auto* voice = occupant->GetComponent<AudioSource>();
        return voice && voice->isPlaying();
    }
};

TEST_F(VehicleOccupantTest, ARiderShotByTheAimRayLeavesTheBikeEmptyOnTheNextFrameWithoutACry) {
    GameObject& bike = AddBike(true);
    VehicleOf(bike).vehicleStatus = VehicleStatus::EmptyOn;  // standing, so the rider stays in the sights
    Frames(2);
    auto* entry = bike.GetComponent<BikeComponents>();
    ASSERT_TRUE(entry->driver);
    const Ref<GameObject> rider = &entry->driver->gameObject();
    VehicleOf(bike).vehicleStatus = VehicleStatus::AI;

    // The camera aims at the rider's chest from the side, and a shot was fired.
    const Vector3 chest = rider->transform().Position() + Vector3{0, 0.9f, 0};
    GameObject& rig = *GameObject::FindWithTag("MainCamera");
    rig.transform().SetPositionAndRotation(chest + Vector3{-6, 0, 0}, Rot::LookRotation({1, 0, 0}));
    playerCamera->target = &rider->transform();
    GlobalConstant::isFireing = true;
    Frames(1);
    EXPECT_LE(bike.GetComponent<StatusInGame>()->hp, 0);
    Frames(1);
    EXPECT_EQ(VehicleOf(bike).vehicleStatus, VehicleStatus::EmptyOn);
    EXPECT_FALSE(entry->driver);
    ASSERT_TRUE(rider);
    EXPECT_EQ(rider->transform().Parent(), nullptr);
    EXPECT_FALSE(Crying(rider));
    RunSeconds(9.8);
    EXPECT_TRUE(rider);
    RunSeconds(0.3);
    EXPECT_FALSE(rider);
}

TEST_F(VehicleOccupantTest, ATakenBikeThrowsItsRiderOffCryingUnlessItStoodEmpty) {
    for (const auto& [status, cries] :
         {std::pair{VehicleStatus::AI, true}, {VehicleStatus::EmptyOn, false}}) {
        GameObject& bike = AddBike(true, {static_cast<float>(status) * 10, 0.05f, 0});
        VehicleOf(bike).vehicleStatus = status;
        Frames(1);
        auto* entry = bike.GetComponent<BikeComponents>();
        const Ref<GameObject> rider = &entry->driver->gameObject();
        entry->driving = false;
        Frames(1);
        EXPECT_FALSE(entry->driver);
        ASSERT_TRUE(rider);
        EXPECT_EQ(rider->transform().Parent(), nullptr);
        EXPECT_EQ(Crying(rider), cries) << static_cast<int>(status);
        // Limp: the bones fall freely.
        for (Rigidbody* bone : rider->GetComponentsInChildren<Rigidbody>()) EXPECT_FALSE(bone->isKinematic);
    }
}

TEST_F(VehicleOccupantTest, ACarsDriverIsThrownOutAtTheHandleCryingAndRemovedTenSecondsLater) {
    GameObject& car = AddCar(true);
    VehicleOf(car).vehicleStatus = VehicleStatus::EmptyOn;
    Frames(1);
    auto* entry = car.GetComponent<CarComponents>();
    const Ref<GameObject> driver = &entry->driver->gameObject();
    entry->driving = false;
    Frames(1);
    EXPECT_FALSE(entry->driver);
    ASSERT_TRUE(driver);
    EXPECT_EQ(driver->transform().Parent(), nullptr);
    EXPECT_TRUE(Crying(driver));
    EXPECT_LT(Vec::Distance(driver->transform().Position(), entry->handleTrigger->Position()), 0.5f);
    RunSeconds(9.8);
    EXPECT_TRUE(driver);
    RunSeconds(0.3);
    EXPECT_FALSE(driver);
}

}  // namespace hc::testing
