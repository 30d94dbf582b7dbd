// The bike: wheelie and lean shown on the body model, the roll held upright, and a ride on a
// flat street: throttle, top speed, brakes, a turn.
#include <gtest/gtest.h>

#include "traffic/BikeControl.h"
#include "vehicles/DrivingFixture.h"

namespace hc::testing {

// Checks the pure arithmetic behind the body model, without an engine: the wheelie angle over
// time, the lean for a steer and speed, and the flip for a roll angle.
TEST(BikeBody, WheelieRisesWithTheBoostAndFallsBackAfter) {
    struct Case {
        float wheelie;
        bool boosting;
        float speed, expected;
    };
    // speedWheelie 30, maxWheelie 40, one second: +30 * 50 / speed while boosting, -78 after.
    for (const Case& c : {Case{0, true, 100, 15}, Case{10, true, 50, 40}, Case{40, false, 100, 0},
                          Case{100, false, 100, 0}, Case{-5, true, 100, 15}}) {
        EXPECT_NEAR(BikeControl::WheelieStep(c.wheelie, c.boosting, c.speed, 30, 40, 1), c.expected, 1e-4f)
            << c.wheelie << (c.boosting ? " boosting" : "");
    }
    // The fall scales with time: a tenth of a second takes off 7.8, leaving 32.2.
    EXPECT_NEAR(BikeControl::WheelieStep(40, false, 100, 30, 40, 0.1f), 40 - 7.8f, 1e-4f);
    // The lean grows with speed up to a full share: -30 * 1.5 is -45, halved at speed 50 and not
    // exceeded at 300.
    EXPECT_FLOAT_EQ(BikeControl::LeanTarget(-30, 1.5f, 50), -22.5f);
    EXPECT_FLOAT_EQ(BikeControl::LeanTarget(-30, 1.5f, 300), -45);
    // Both 90 and 270 still count as upright; only the angles between them flip the model by 180.
    for (const auto& [roll, flip] : {std::pair{0.0f, 0.0f},
                                     {90.0f, 0.0f},
                                     {91.0f, 180.0f},
                                     {269.0f, 180.0f},
                                     {270.0f, 0.0f},
                                     {350.0f, 0.0f}}) {
        EXPECT_EQ(BikeControl::FlipFor(roll), flip) << roll;
    }
}

class BikeRideTest : public DrivingFixture {
  protected:
    BikeRideTest() {
        AddManagers(ControlMode::simple);
        bike = &AddBike(false, {0, 0.3f, -150});
        VehicleOf(*bike).vehicleStatus = VehicleStatus::Player;
        control = bike->GetComponent<BikeControl>();
    }
    float Speed() const { return Vec::Magnitude(bike->GetComponent<Rigidbody>()->velocity); }
    // Euler angles may read 359 for a roll of -1; the shortest difference from 0 turns that into
    // 1.
    float Roll() const { return std::fabs(Mathf::DeltaAngle(0, bike->transform().EulerAngles().z)); }

    GameObject* bike = nullptr;
    BikeControl* control = nullptr;
};

TEST_F(BikeRideTest, ReachesTwentyUnitsASecondBrakesToAStopAndTurnsUpright) {
    RunSeconds(1);
    float maxRoll = 0;
    // Called inside the wait conditions as well, so the greatest roll covers the whole ride and
    // not just its end.
    const auto watch = [&] { maxRoll = std::max(maxRoll, Roll()); };
    input->SetAxisOverride("Vertical", 1);
    ASSERT_TRUE(RunUntil(
        [&] {
            watch();
            return Speed() >= 20;
        },
        15))
        << "top " << Speed();
    // The first second was spent settling, before the throttle was opened.
    const double reached = Now() - 1;
    EXPECT_GE(control->currentGear, 2);

    // Straight brake: the throttle pulled back stops the bike within a sane distance.
    Vector3 from = bike->transform().Position();
    input->SetAxisOverride("Vertical", -1);
    ASSERT_TRUE(RunUntil(
        [&] {
            watch();
            return Speed() < 0.5f;
        },
        10));
    const float stopping = Vec::Distance(from, bike->transform().Position());
    EXPECT_LT(stopping, 60);

    // A turn: the heading swings round, the body model leans into it, the bike itself does not.
    input->SetAxisOverride("Vertical", 1);
    ASSERT_TRUE(RunUntil(
        [&] {
            watch();
            return Speed() >= 10;
        },
        10));
    const float heading = bike->transform().EulerAngles().y;
    // Less throttle through the turn keeps the bike from gaining much speed while it swings round.
    input->SetAxisOverride("Vertical", 0.3f);
    input->SetAxisOverride("Horizontal", 1);
    float maxLean = 0;
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        watch();
        maxLean = std::max(maxLean, std::fabs(control->MotorRotation));
    }
    // The shortest difference cannot exceed 180 degrees, so a turn of 200 would read as 160.
    const float turned = std::fabs(Mathf::DeltaAngle(heading, bike->transform().EulerAngles().y));
    EXPECT_GT(turned, 45);
    EXPECT_GT(maxLean, 3);
    // The lean belongs to the body model; the bike's own roll must stay under a degree even in the
    // turn.
    EXPECT_LT(maxRoll, 1);
    std::printf(
        "figure bike: 20 units/s after %.2f s; stopped from 20 in %.1f units; turned %.0f deg in 2 s at 10 "
        "units/s; max roll %.2f deg; max lean %.1f deg\n",
        reached, stopping, turned, maxRoll, maxLean);
}

}  // namespace hc::testing
