// A traffic car of the game's own template far from the player: it follows its lane without physics
// and is back on its wheels, on its lane and at its speed, once the player comes near.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "VehicleControlFixture.h"
#include "core/AIContoller.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "traffic/BikeControl.h"
#include "traffic/Node.h"

namespace hc::testing {

class AIVehicleFarTest : public VehicleControlFixture {
  protected:
    static constexpr float kLane = 3;

    // A straight two-way street north from the origin, nodes 12 apart, and the player's eye.
    void AddStreet() {
        eye = &engine.CreateGameObject("PlayerEye").transform();
        auto& manager = engine.CreateGameObject("AIControl").AddComponent<AIContoller>();
        manager.showStatus = false;
        manager.player = eye;
        for (int k = 0; k < 60; ++k) {
            GameObject& o = engine.CreateGameObject(std::to_string(k + 1));
            o.SetActive(false);
            o.transform().SetPosition({0, 0, 12.0f * static_cast<float>(k)});
            Node& node = o.AddComponent<Node>();
            node.mode = "TwoWay";
            node.widthDistance = kLane;
            nodes.push_back(&node);
        }
        for (size_t k = 0; k < nodes.size(); ++k) {
            nodes[k]->previousNode = &nodes[k > 0 ? k - 1 : k + 1]->transform();
            nodes[k]->nextNode = &nodes[k + 1 < nodes.size() ? k + 1 : k - 1]->transform();
            nodes[k]->gameObject().SetActive(true);
        }
    }

    AIVehicle& AddDriver(VehicleControl& car) { return AddDriver(*car.AIVScript); }
    AIVehicle& AddDriver(AIVehicle& ai) {
        ai.currentNode = nodes[0]->transform();
        ai.nextNode = nodes[1]->transform();
        ai.wayMove = WayMove::Right;
        ai.myStatue = Node::kPreviousPoint;
        return ai;
    }

    // The player and the camera 200 behind the street's start, looking up it past a lamp post in
    // the line of sight; with a building across the street between them when `blocked`.
    void LookUpTheStreet(bool blocked) {
        eye->SetPosition({0, 2, -200});
        GameObject& view = engine.CreateGameObject("Main Camera");
        view.tag = "MainCamera";
        view.transform().SetPosition({0, 4, -200});
        view.AddComponent<Camera>();
        GameObject& post = engine.CreateGameObject("LampPost");
        post.transform().SetPosition({kLane / 2, 3, -100});
        post.AddComponent<BoxCollider>().size = {0.4f, 6, 0.4f};
        post.transform().SetStatic(true);
        if (!blocked) return;
        GameObject& building = engine.CreateGameObject("Building");
        building.transform().SetPosition({0, 20, -100});
        building.AddComponent<BoxCollider>().size = {60, 40, 20};
        building.transform().SetStatic(true);
    }

    Transform* eye = nullptr;
    std::vector<Node*> nodes;
};

TEST_F(AIVehicleFarTest, FarCarFollowsItsLaneWithoutPhysicsAndIsBackOnItsWheelsNearThePlayer) {
    AddStreet();
    eye->SetPosition({0, 0, -1000});
    VehicleControl& car = AddCar({kLane, 0.3f, 0}, 0, VehicleStatus::AI);
    AIVehicle& ai = AddDriver(car);
    std::vector<Collider*> doorTriggers;
    for (Collider* c : car.gameObject().GetComponentsInChildren<Collider>()) {
        if (c->isTrigger) doorTriggers.push_back(c);
    }
    ASSERT_FALSE(doorTriggers.empty());
    Seconds(12);

    ASSERT_TRUE(ai.IsFar());
    EXPECT_TRUE(Body(car).isKinematic);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Wheel(car, i).IsActiveAndEnabled());
    for (Collider* c : doorTriggers) EXPECT_FALSE(c->IsEnabled());
    const Vector3 at = car.transform().Position();
    EXPECT_GT(at.z, 60);
    EXPECT_NEAR(at.x, kLane, 0.5f);
    EXPECT_GT(car.transform().Up().y, 0.999f);
    const float cruising = ai.vehicleSpeed;
    EXPECT_GT(cruising, 20);

    // The player comes near ahead of it: dynamic again, on its wheels, at the speed it had.
    eye->SetPosition(at + Vector3{0, 0, 80});
    Step();
    EXPECT_FALSE(ai.IsFar());
    EXPECT_FALSE(Body(car).isKinematic);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Wheel(car, i).IsActiveAndEnabled());
    for (Collider* c : doorTriggers) EXPECT_TRUE(c->IsEnabled());
    EXPECT_NEAR(ForwardSpeed(car) * 2.7f, cruising, 3);
    Seconds(3);
    EXPECT_FALSE(ai.IsFar());
    EXPECT_NEAR(car.transform().Position().x, kLane, 1);
    EXPECT_GT(car.transform().Up().y, 0.98f);
    EXPECT_GT(ForwardSpeed(car), 5);
    int grounded = 0;
    for (int i = 0; i < 4; ++i) grounded += Wheel(car, i).isGrounded ? 1 : 0;
    EXPECT_EQ(grounded, 4);
}

TEST_F(AIVehicleFarTest, HandedBackCarKeepsItsWheelsForASecondBeforeItMayGoFarAgain) {
    AddStreet();
    eye->SetPosition({0, 0, -1000});
    VehicleControl& car = AddCar({kLane, 0.3f, 0}, 0, VehicleStatus::AI);
    AIVehicle& ai = AddDriver(car);
    Seconds(6);
    ASSERT_TRUE(ai.IsFar());

    // The player passes by for one frame and is gone again.
    eye->SetPosition(car.transform().Position() + Vector3{0, 0, 80});
    Step();
    ASSERT_FALSE(ai.IsFar());
    eye->SetPosition({0, 0, -1000});
    const float held = Until([&] { return ai.IsFar(); }, 3);
    EXPECT_GE(held, 1 - kStep);
    EXPECT_LT(held, 1.2f);
    EXPECT_TRUE(Body(car).isKinematic);
}

TEST_F(AIVehicleFarTest, FarBikeRidesItsLaneWithItsRiderAtRestAndIsBackOnItsWheelsNearThePlayer) {
    AddStreet();
    eye->SetPosition({0, 0, -1000});
    GameObject& bike = engine.Instantiate(*VehicleTemplates::Bike(0, true), {kLane, 0.3f, 0}, kIdentity);
    AIVehicle& ai = *bike.GetComponent<AIVehicle>();
    ai.vehicleStatus = VehicleStatus::AI;
    AddDriver(ai);
    auto& control = *bike.GetComponent<BikeControl>();
    const std::vector<Animator*> rider = bike.GetComponentsInChildren<Animator>();
    ASSERT_FALSE(rider.empty());
    Seconds(12);

    ASSERT_TRUE(ai.IsFar());
    EXPECT_TRUE(control.myRigidbody->isKinematic);
    EXPECT_FALSE(control.IsEnabled());
    for (const auto& w : control.wheels) EXPECT_FALSE(w.collider->IsActiveAndEnabled());
    for (Animator* a : rider) EXPECT_FALSE(a->IsEnabled());
    const Vector3 at = bike.transform().Position();
    EXPECT_GT(at.z, 60);
    EXPECT_NEAR(at.x, kLane, 0.5f);

    eye->SetPosition(at + Vector3{0, 0, 80});
    Step();
    EXPECT_FALSE(ai.IsFar());
    EXPECT_FALSE(control.myRigidbody->isKinematic);
    EXPECT_TRUE(control.IsEnabled());
    for (Animator* a : rider) EXPECT_TRUE(a->IsEnabled());
    Seconds(3);
    EXPECT_FALSE(ai.IsFar());
    EXPECT_NEAR(bike.transform().Position().x, kLane, 1);
    EXPECT_GT(bike.transform().Up().y, 0.95f);
    EXPECT_GT(glm::dot(control.myRigidbody->velocity, bike.transform().Forward()), 5);
    for (const auto& w : control.wheels) EXPECT_TRUE(w.collider->isGrounded);
}

TEST_F(AIVehicleFarTest, ACarInTheCamerasSightStaysOnItsWheels) {
    AddStreet();
    LookUpTheStreet(false);
    VehicleControl& car = AddCar({kLane, 0.3f, 0}, 0, VehicleStatus::AI);
    AddDriver(car);
    for (int i = 0; i < 150; ++i) {
        Step();
        ASSERT_FALSE(car.AIVScript->IsFar()) << "step " << i;
    }
    EXPECT_FALSE(Body(car).isKinematic);
}

TEST_F(AIVehicleFarTest, ACarInViewButBehindABuildingGoesFar) {
    AddStreet();
    LookUpTheStreet(true);
    VehicleControl& car = AddCar({kLane, 0.3f, 0}, 0, VehicleStatus::AI);
    AddDriver(car);
    Seconds(3);
    EXPECT_TRUE(car.AIVScript->IsFar());
    EXPECT_TRUE(Body(car).isKinematic);
}

TEST_F(AIVehicleFarTest, FarCarStopsAtARedLightLikeANearOne) {
    AddStreet();
    eye->SetPosition({0, 0, -1000});
    nodes[6]->trafficMode = TrafficMode::Stop;
    nodes[6]->nodeState = Node::kNextPoint;
    VehicleControl& car = AddCar({kLane, 0.3f, 0}, 0, VehicleStatus::AI);
    AddDriver(car);
    Seconds(15);
    ASSERT_TRUE(car.AIVScript->IsFar());
    EXPECT_LT(car.AIVScript->vehicleSpeed, 0.5f);
    const float z = car.transform().Position().z;
    EXPECT_GT(z, 12 * 6 - 20);
    EXPECT_LT(z, 12 * 6);
}

TEST_F(AIVehicleFarTest, FarCarStopsBehindANarrowVehicleItsFanMisses) {
    AddStreet();
    eye->SetPosition({0, 0, -1000});
    // A bike-wide vehicle standing on the lane, off its line by more than the centre ray can see.
    GameObject& bike = engine.CreateGameObject("Bike");
    bike.tag = "Vehicle";
    bike.transform().SetPosition({kLane + 0.6f, 0, 90});
    auto& frame = bike.AddComponent<BoxCollider>();
    frame.center = {0, 0.8f, 0};
    frame.size = {0.5f, 0.9f, 2};
    VehicleControl& car = AddCar({kLane, 0.3f, 0}, 0, VehicleStatus::AI);
    AddDriver(car);
    Seconds(20);
    ASSERT_TRUE(car.AIVScript->IsFar());
    EXPECT_LT(car.AIVScript->vehicleSpeed, 0.5f);
    const float z = car.transform().Position().z;
    EXPECT_GT(z, 90 - 8);
    EXPECT_LT(z, 90 - 1 - 2.2f);  // its nose short of the bike's tail
}

TEST_F(AIVehicleFarTest, FarCarBrakingForAVehicleSeenLateStillStopsAtItsBumper) {
    AddStreet();
    eye->SetPosition({0, 0, -1000});
    // A parked car on the lane: seen at the centre ray's reach, too late to brake short of it.
    AddCar({kLane, 0.3f, 150}, 0, VehicleStatus::EmptyOff, "Parked");
    VehicleControl& car = AddCar({kLane, 0.3f, 0}, 0, VehicleStatus::AI);
    AddDriver(car);
    float closest = 0;  // the car's furthest point along the lane (it backs off once it stands)
    for (int i = 0; i < static_cast<int>(25 / kStep); ++i) {
        Step();
        closest = std::max(closest, car.transform().Position().z);
    }
    ASSERT_TRUE(car.AIVScript->IsFar());
    EXPECT_GT(closest, 150 - 12);
    EXPECT_LT(closest, 150 - 2.2f - 2.2f);  // nose to tail, not inside it
}

TEST_F(AIVehicleFarTest, FarCarBackingOffStopsAtTheVehicleBehindIt) {
    AddStreet();
    eye->SetPosition({0, 0, -1000});
    AddCar({kLane, 0.3f, 150}, 0, VehicleStatus::EmptyOff, "Ahead");
    VehicleControl& car = AddCar({kLane, 0.3f, 0}, 0, VehicleStatus::AI);
    AIVehicle& ai = AddDriver(car);
    // Stopped at the car ahead, it waits out a back-off: another car parks right behind it.
    ASSERT_LT(Until([&] { return ai.RearGear && ai.IsFar() && ai.waitingTime > 0; }, 40), 40);
    const Vector3 at = car.transform().Position();
    VehicleControl& behind = AddCar({at.x, 0.3f, at.z - 4.4f - 2}, 0, VehicleStatus::EmptyOff, "Behind");
    float closest = 1e9f;
    for (int i = 0; i < static_cast<int>(20 / kStep); ++i) {
        Step();
        closest = std::min(closest, Vec::Distance(car.transform().Position(), behind.transform().Position()));
    }
    ASSERT_TRUE(ai.IsFar());
    EXPECT_GT(closest, 4.4f);  // nose to tail, not inside it
}

TEST_F(AIVehicleFarTest, CarOnItsWheelsStopsBehindABikeOffItsCentreLine) {
    AddStreet();
    eye->SetPosition({-20, 0, 40});
    // A parked bike on the lane, off the car's line so that it falls between the sensor rays.
    GameObject& bike =
        engine.Instantiate(*VehicleTemplates::Bike(0, false), {kLane + 0.6f, 0.3f, 60}, Rot::Euler(0, 0, 0));
    VehicleControl& car = AddCar({kLane, 0.3f, 0}, 0, VehicleStatus::AI);
    AddDriver(car);
    const Vector3 parked = bike.transform().Position();
    Seconds(8);
    ASSERT_FALSE(car.AIVScript->IsFar());
    EXPECT_LT(car.AIVScript->vehicleSpeed, 0.5f);
    EXPECT_LT(Vec::Distance(bike.transform().Position(), parked), 0.2f);  // not driven into
    EXPECT_LT(car.transform().Position().z, parked.z - 1 - 2.2f);         // its nose short of the bike's tail
}

}  // namespace hc::testing
