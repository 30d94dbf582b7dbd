// The car and bike drive sanely on physics wheels with their own tunings.
#include "VehicleFixture.h"

namespace hc::test {
namespace {

using Wheels = VehicleFixture;

TEST_F(Wheels, CarSettlesOnItsSuspension) {
    BuildCar();
    Seconds(2);
    for (WheelCollider* w : driver->wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit)) << w->gameObject().name;
        EXPECT_EQ(hit.collider->gameObject().tag, "street");
        EXPECT_NEAR(hit.force, 1500 * 9.81f / 4, 150);
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    }
    EXPECT_NEAR(glm::length(driver->body->velocity), 0, 0.05f);
    EXPECT_GT(vehicle->transform().Up().y, 0.999f);
}

TEST_F(Wheels, CarAcceleratesBrakesAndTurns) {
    BuildCar();
    Seconds(1);
    driver->accel = 1;
    Seconds(4);
    float cruising = ForwardSpeed();
    EXPECT_GT(cruising, 8);
    EXPECT_LT(cruising, 81);  // the drivers' own limiter sits at 220 speed units
    EXPECT_LT(std::abs(SidewaysSpeed()), 0.2f);
    EXPECT_LT(std::abs(Heading()), 1);
    EXPECT_GT(driver->wheels[2]->rpm, 0);

    driver->steer = 1;
    float before = Heading();
    Seconds(1.5f);
    EXPECT_GT(Heading() - before, 20);  // steering right turns right
    EXPECT_GT(vehicle->transform().Up().y, 0.9f);

    driver->steer = 0;
    driver->accel = -1;
    Seconds(6);
    EXPECT_LT(glm::length(driver->body->velocity), 0.5f);
    EXPECT_GT(vehicle->transform().Up().y, 0.95f);
}

// The engine's default curves (coefficients near 1) drive the same car sanely too.
TEST_F(Wheels, CarOnDefaultCurvesDrivesToo) {
    BuildCar();
    for (WheelCollider* w : driver->wheels) {
        w->forwardFriction = WheelFrictionCurve{};
        w->sidewaysFriction = WheelFrictionCurve{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    }
    Seconds(1);
    driver->accel = 1;
    Seconds(4);
    float cruising = ForwardSpeed();
    EXPECT_GT(cruising, 8);
    EXPECT_LT(cruising, 81);
    driver->steer = 1;
    float before = Heading();
    Seconds(1.5f);
    EXPECT_GT(Heading() - before, 20);
    EXPECT_GT(vehicle->transform().Up().y, 0.9f);
    driver->steer = 0;
    driver->accel = -1;
    Seconds(6);
    EXPECT_LT(glm::length(driver->body->velocity), 0.5f);
}

// A car turning at speed keeps its line with full grip and slides out once the grip drops.
TEST_F(Wheels, CarSlidesSidewaysWhenStiffnessDrops) {
    const float grips[2] = {2.0f, 0.05f};
    float slips[2], sideways[2];
    for (int run = 0; run < 2; ++run) {
        if (vehicle) engine.Destroy(*vehicle);
        Step();
        BuildCar();
        Seconds(1);
        driver->accel = 1;
        Seconds(2);
        driver->accel = 0;
        driver->steer = 0.3f;
        Seconds(0.5f);
        driver->stiffness = grips[run];
        driver->maxBackSidewaysSlip = 0;
        sideways[run] = 0;
        for (int i = 0; i < 50; ++i) {
            Step();
            sideways[run] = std::max(sideways[run], std::abs(SidewaysSpeed()));
        }
        slips[run] = driver->maxBackSidewaysSlip;
    }
    EXPECT_LT(slips[0], 0.4f);
    EXPECT_GT(slips[1], 0.5f);  // past the drivers' own skid-sound threshold
    EXPECT_GT(sideways[1], 1.5f * sideways[0]);
}

TEST_F(Wheels, BikeAcceleratesBrakesAndTurnsUpright) {
    BuildBike();
    Seconds(1);
    driver->accel = 1;
    Seconds(4);
    float cruising = ForwardSpeed();
    EXPECT_GT(cruising, 5);
    EXPECT_LT(std::abs(Heading()), 2);

    driver->steer = 1;
    float before = Heading();
    Seconds(1.5f);
    EXPECT_GT(Heading() - before, 15);
    EXPECT_GT(vehicle->transform().Up().y, 0.95f);  // the roll stays frozen

    driver->steer = 0;
    driver->accel = -1;
    Seconds(4);
    EXPECT_LT(glm::length(driver->body->velocity), 0.5f);
}

TEST_F(Wheels, BikeBackWheelSlidesWhenStiffnessDrops) {
    float slips[2];
    const float grips[2] = {1.0f, 0.05f};
    for (int run = 0; run < 2; ++run) {
        if (vehicle) engine.Destroy(*vehicle);
        Step();
        BuildBike();
        Seconds(1);
        driver->accel = 1;
        Seconds(3);
        driver->stiffness = grips[run];
        driver->steer = 1;
        driver->maxBackSidewaysSlip = 0;
        Seconds(1);
        slips[run] = driver->maxBackSidewaysSlip;
    }
    EXPECT_GT(slips[1], 2 * slips[0]);
}

TEST_F(Wheels, DisabledWheelAppliesNothingAndReportsNoGround) {
    BuildCar();
    Seconds(1);
    for (WheelCollider* w : driver->wheels) w->SetEnabled(false);
    Seconds(1);
    WheelHit hit;
    hit.force = 5;
    EXPECT_FALSE(driver->wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(hit.force, 0);
    // Without wheels the body sits on its own box.
    EXPECT_NEAR(vehicle->transform().Position().y, 0.4f, 0.05f);
}

// Wheels let go of a body that leaves the world, and of its slot when another body takes it.
TEST_F(Wheels, WheelsLetGoOfABodyThatLeaves) {
    BuildCar();
    Seconds(1);
    WheelHit hit;
    driver->body->SetEnabled(false);
    GameObject& crate = engine.CreateGameObject("Crate");
    crate.transform().SetPosition({20, 1, 0});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();  // may reuse the car's slot
    Seconds(0.5f);
    EXPECT_FALSE(driver->wheels[0]->GetGroundHit(hit));
    EXPECT_NEAR(crate.transform().Position().x, 20, 1e-3f);
}

}  // namespace
}  // namespace hc::test
