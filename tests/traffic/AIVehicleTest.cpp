// The traffic driver's manoeuvres and the vehicle's damage, read from its outputs.
#include <gtest/gtest.h>

#include "TrafficFixture.h"
#include "ai/FarObjectRemover.h"
#include "core/GlobalConstant.h"

namespace hc::testing {

class AIVehicleTest : public TrafficFixture {
  protected:
    static TemplateRef Blast() {
        return MakeTemplate("Blast", [](Engine& e) -> GameObject& { return e.CreateGameObject("Blast"); });
    }
    // A car with its damage parts: body, wreck (hidden), smoke and fire (off).
    AIVehicle& AddWreckableCar(VehicleStatus status) {
        AIVehicle& car = AddCar({0, 0, 0}, 0, status);
        Transform& root = car.transform();
        car.carBody = engine.CreateGameObject("Body", &root);
        car.explosionCarObj = engine.CreateGameObject("ExplosionCar", &root);
        car.explosionCarObj->SetActive(false);
        car.Smoke = engine.CreateGameObject("Smoke", &root);
        car.Smoke->SetActive(false);
        car.fire = engine.CreateGameObject("Fire", &root);
        car.fire->SetActive(false);
        car.explosion = Blast();
        return car;
    }
    // A node at z 26 before a junction at z 40, its light red, with a start node at 0 behind it:
    // a car heading north for it stops there.
    Node& AddRedLightBeforeJunction() {
        GameObject& junction = engine.CreateGameObject("Junction");
        junction.SetActive(false);
        junction.AddComponent<WaysControl>();
        junction.transform().SetPosition({0, 0, 40});
        Node& beforeLight = AddNode("2", {0, 0, 26});
        Node& start = AddNode("1", {0, 0, 0});
        Link(start, &junction.transform(), &beforeLight.transform());
        Link(beforeLight, &start.transform(), &junction.transform());
        junction.SetActive(true);
        beforeLight.trafficMode = TrafficMode::Stop;
        return beforeLight;
    }
};

TEST_F(AIVehicleTest, WallAheadWaitsWithOneHornThenReversesAndDrivesOnAfterTheWayClears) {
    AddManager({0, 0, -60});  // near enough that the fan looks every frame
    AIVehicle& car = AddCar({0, 0, 0});
    // The centre ray meets the wall 4 ahead of the sensor point.
    GameObject& wall = AddWall({0, 1, kNose + 4 + 0.25f}, {30, 2, 0.5f});
    Frames(2);
    ASSERT_TRUE(car.RearGear);
    const float wait = car.waitingTime;
    EXPECT_GE(wait, 4.9f);
    EXPECT_LE(wait, 10);
    EXPECT_EQ(car.HornCount(), 1);

    // Waiting, then braking while the reverse timer runs up to 3 s: no throttle.
    double reverseAt = -1;
    for (int i = 0; i < 60 * 16 && reverseAt < 0; ++i) {
        const bool waited = car.waitingTime == 0;
        Frames(1);
        if (car.AIAccel < 0) reverseAt = Now();
        // Braking through the wait too: a car coasting on through it reaches junctions too fast.
        if (reverseAt < 0) {
            EXPECT_EQ(car.AIAccel, 0);
            EXPECT_TRUE(car.AIBrake) << (waited ? "braking" : "waiting");
        }
    }
    ASSERT_GT(reverseAt, 0);
    EXPECT_NEAR(reverseAt, wait + 3, 0.1);
    EXPECT_NE(car.stopTimer, 0);
    EXPECT_FLOAT_EQ(car.AIAccel, car.forwardSpeed / -100);

    // Still reversing while the wall is seen, for at most 3 s: then it tries the way again and,
    // the wall still there, starts a new back-off with its own horn.
    Seconds(2.5);
    EXPECT_TRUE(car.RearGear);
    EXPECT_LT(car.AIAccel, 0);
    Seconds(1);
    EXPECT_EQ(car.HornCount(), 2);
    EXPECT_GT(car.waitingTime, 0);
    EXPECT_EQ(car.stopTimer, 0);

    // Way clear while reversing: 1 s later it drives forward again, without another horn.
    Seconds(car.waitingTime + 3.5);
    ASSERT_LT(car.AIAccel, 0);
    engine.Destroy(wall);
    Frames(1);
    const double clearAt = Now();
    while (car.RearGear && Now() - clearAt < 3) Frames(1);
    EXPECT_NEAR(Now() - clearAt, 1, 0.05);
    Frames(1);
    EXPECT_GT(car.AIAccel, 0);
    EXPECT_EQ(car.stopTimer, 0);
    EXPECT_EQ(car.HornCount(), 2);
}

TEST_F(AIVehicleTest, RoadMetByTheFanWhenTheNoseDipsIsNoObstacle) {
    AddManager({0, 0, -60});
    AIVehicle& car = AddCar({0, 0, 0});
    // Nose down as under hard braking: the centre ray meets the ground about 3.5 ahead.
    car.transform().SetRotation(Rot::Euler(6, 0, 0));
    Frames(30);
    EXPECT_FALSE(car.RearGear);
    EXPECT_EQ(car.HornCount(), 0);
    EXPECT_GT(car.AIAccel, 0);
    EXPECT_NEAR(car.targetAngle, 0, 1);  // nor is it steered away from
    // A wall short of that still is one.
    AddWall({0, 1, kNose + 2 + 0.25f}, {30, 2, 0.5f});
    Frames(2);
    EXPECT_TRUE(car.RearGear);
}

TEST_F(AIVehicleTest, CarWithoutARouteStillKeepsToTheCruisingLimit) {
    AddManager({0, 0, -60});
    AIVehicle& car = AddCar({0, 0, 0});
    Frames(2);
    ASSERT_FALSE(car.nextNode);
    EXPECT_GT(car.AIAccel, 0);  // slow: it drives on
    car.vehicleSpeed = 100;     // far above the limit
    Frames(1);
    EXPECT_EQ(car.AIAccel, 0);
}

TEST_F(AIVehicleTest, CarsBehindACarStoppedAtARedLightQueueWhenFacingTheSameWay) {
    AddManager({0, 0, -200});
    Node& beforeLight = AddRedLightBeforeJunction();
    ASSERT_EQ(beforeLight.nodeState, Node::kNextPoint);

    AIVehicle& lead = AddCar({0, 0, 20}, 0, VehicleStatus::AI, "Lead");
    lead.wayMove = WayMove::Right;
    lead.myStatue = Node::kPreviousPoint;
    lead.nextNode = beforeLight.transform();
    // Each follower sees the car ahead 7 away, beyond the back-off distance.
    AIVehicle& second = AddCar({0, 0, 20 - 4.4f - 7}, 0, VehicleStatus::AI, "Second");
    AIVehicle& third = AddCar({0, 0, 20 - 2 * (4.4f + 7)}, 0, VehicleStatus::AI, "Third");
    AIVehicle& oncoming = AddCar({4, 0, 20 + 4.4f + 7}, 180, VehicleStatus::AI, "Oncoming");
    oncoming.raycastPoint->SetLocalPosition({4, 0.6f, kNose});  // looks at the lead car's side
    Frames(3);
    EXPECT_TRUE(lead.trafficStop);
    EXPECT_TRUE(lead.AIBrake);
    EXPECT_TRUE(second.AIBrake);
    EXPECT_TRUE(third.AIBrake);
    EXPECT_FALSE(second.RearGear);
    EXPECT_FALSE(oncoming.AIBrake);

    beforeLight.trafficMode = TrafficMode::Go;
    Frames(2);
    EXPECT_FALSE(lead.AIBrake);
    EXPECT_FALSE(second.AIBrake);
    EXPECT_FALSE(third.AIBrake);
    EXPECT_GT(third.AIAccel, 0);
}

TEST_F(AIVehicleTest, CarStoppedAcrossTheWayAtAnAngleIsNoQueueToJoin) {
    AddManager({0, 0, -200});
    Node& beforeLight = AddRedLightBeforeJunction();
    // Stopped at the light while turning, 60 degrees off: the centre ray of the car behind meets
    // its side 7 ahead.
    AIVehicle& turning = AddCar({0, 0, 20}, 60, VehicleStatus::AI, "Turning");
    turning.wayMove = WayMove::Right;
    turning.myStatue = Node::kPreviousPoint;
    turning.nextNode = beforeLight.transform();
    AIVehicle& behind = AddCar({0, 0, 20 - 1.04f - 7 - kNose}, 0, VehicleStatus::AI, "Behind");
    Frames(3);
    ASSERT_TRUE(turning.trafficStop);
    EXPECT_FALSE(behind.trafficStop);
    EXPECT_FALSE(behind.AIBrake);
    EXPECT_FALSE(behind.RearGear);
}

TEST_F(AIVehicleTest, CarCrossingInFrontIsNotSwervedFromButAWallIs) {
    AddManager({0, 0, -60});
    AIVehicle& car = AddCar({0, 0, 0});
    car.vehicleSpeed = 15;
    // Across the junction ahead-left, seen by the left rays only.
    AddCar({-3.5f, 0, kNose + 5}, 90, VehicleStatus::AI, "Crossing");
    Frames(20);
    EXPECT_NEAR(car.raycastSteer, 0, 1);
    EXPECT_FALSE(car.RearGear);
    EXPECT_LT(car.currentFwdSpeed, car.forwardSpeed);  // it still eases off
    // A wall in the same place pushes it away.
    AIVehicle& other = AddCar({40, 0, 0}, 0, VehicleStatus::AI, "Other");
    other.vehicleSpeed = 15;
    AddWall({40 - 3.5f, 1, kNose + 5}, {2, 2, 4.4f});
    Frames(20);
    EXPECT_GT(other.raycastSteer, 10);
}

TEST_F(AIVehicleTest, CarAheadGoingTheSameWayIsFollowedNotSwervedFrom) {
    AddManager({0, 0, -60});
    AIVehicle& car = AddCar({0, 0, 0});
    car.vehicleSpeed = 15;
    AddCar({0, 0, kNose + 8}, 10, VehicleStatus::AI, "Ahead");
    Frames(20);
    EXPECT_NEAR(car.raycastSteer, 0, 1);
    EXPECT_TRUE(car.AIBrake);  // too close to stop behind it at this speed
    // The same car stopped across the lane is an obstacle to steer round.
    AIVehicle& other = AddCar({40, 0, 0}, 0, VehicleStatus::AI, "Other");
    other.vehicleSpeed = 15;
    AddCar({40, 0, kNose + 8}, 90, VehicleStatus::AI, "Across");
    Frames(20);
    EXPECT_GT(other.raycastSteer, 10);
}

TEST_F(AIVehicleTest, CarGoingTheSameWayOffTheCentreLineIsPassedOrBrakedForNotSwervedFrom) {
    AddManager({0, 0, -60});
    // In the next lane, seen by the far left ray only: passed.
    AIVehicle& passing = AddCar({0, 0, 0});
    passing.vehicleSpeed = 15;
    AddCar({-3.5f, 0, kNose + 5}, 0, VehicleStatus::AI, "NextLane");
    // Half in its path, missed by the centre ray and seen by the left ray: braked for.
    AIVehicle& following = AddCar({40, 0, 0});
    following.vehicleSpeed = 15;
    AddCar({40 - 1.5f, 0, kNose + 5}, 0, VehicleStatus::AI, "HalfInPath");
    Frames(20);
    EXPECT_NEAR(passing.raycastSteer, 0, 1);
    EXPECT_FALSE(passing.AIBrake);
    EXPECT_NEAR(following.raycastSteer, 0, 1);
    EXPECT_TRUE(following.AIBrake);
}

TEST_F(AIVehicleTest, BurningCarExplodesSevenSecondsLaterAndLeavesItsWreck) {
    AIContoller& manager = AddManager({0, 0, -100});
    AIVehicle& car = AddWreckableCar(VehicleStatus::AI);
    auto& remover = car.gameObject().AddComponent<FarObjectRemover>();
    remover.vehicle = true;
    manager.currentVehicles = 1;
    Ref<GameObject> wreck = car.explosionCarObj;
    Ref<GameObject> vehicle = car.gameObject();
    Frames(1);
    car.status->hp = 15;
    Frames(1);
    EXPECT_TRUE(car.fire->ActiveSelf());
    EXPECT_FALSE(car.Smoke->ActiveSelf());  // past smoking already
    Seconds(6.9);
    ASSERT_TRUE(vehicle);
    EXPECT_EQ(engine.Find("Blast"), nullptr);
    Seconds(0.2);
    EXPECT_FALSE(vehicle);
    ASSERT_NE(engine.Find("Blast"), nullptr);
    ASSERT_TRUE(wreck);
    EXPECT_TRUE(wreck->ActiveInHierarchy());
    EXPECT_EQ(wreck->transform().Parent(), nullptr);
    EXPECT_EQ(manager.currentVehicles, 0);
    EXPECT_FALSE(GlobalConstant::isGameOver);
}

TEST_F(AIVehicleTest, DamagedCarSmokesAndAParkedCarAtZeroDoesNotExplode) {
    AddManager({0, 0, -100});
    AIVehicle& parked = AddWreckableCar(VehicleStatus::EmptyOff);
    Frames(1);
    parked.status->hp = 500;
    Frames(1);
    EXPECT_TRUE(parked.Smoke->ActiveSelf());
    EXPECT_FALSE(parked.fire->ActiveSelf());
    parked.status->hp = 0;
    Seconds(8);
    EXPECT_EQ(engine.Find("Blast"), nullptr);
    EXPECT_NE(engine.Find("Car"), nullptr);
    EXPECT_TRUE(parked.carBody->ActiveSelf());
    EXPECT_FALSE(parked.explosionCarObj->ActiveSelf());
}

TEST_F(AIVehicleTest, PlayersCarExplodesWithThePlayerAndEndsPlay) {
    AddManager({0, 0, -100});
    GameObject& player = engine.CreateGameObject("ThePlayer");
    player.tag = "Player";
    AIVehicle& car = AddWreckableCar(VehicleStatus::Player);
    Frames(1);
    car.status->hp = 0;
    Frames(1);
    EXPECT_NE(engine.Find("Blast"), nullptr);
    EXPECT_FALSE(car.carBody->ActiveSelf());
    EXPECT_TRUE(car.explosionCarObj->ActiveSelf());
    EXPECT_FALSE(player.ActiveSelf());
    EXPECT_TRUE(GlobalConstant::isGameOver);
}

}  // namespace hc::testing
