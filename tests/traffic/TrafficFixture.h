#pragma once
// A flat physics world with the population manager, its player at a chosen point, and builders
// for small traffic set-ups: nodes, a junction, cars that are boxes carrying the vehicle component
// (no driving component: the tests read the driver's outputs), walls.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/AIContoller.h"
#include "core/GlobalConstantFields.h"
#include "core/StatusInGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "traffic/AIVehicle.h"
#include "traffic/Node.h"
#include "traffic/WaysControl.h"

namespace hc::testing {

class TrafficFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;
    // Sensor point of the test cars, ahead of their centre.
    static constexpr float kNose = 2.3f;

    explicit TrafficFixture(std::uint64_t seed = 7) {
        ResetGlobalConstants();
        Physics::ResetSettings();
        Random::Seed(seed);
        engine.AddService<PhysicsWorld>();
        GameObject& ground = engine.CreateGameObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {400, 1, 400};
        ground.transform().SetStatic(true);
    }
    ~TrafficFixture() override {
        Physics::ResetSettings();
        ResetGlobalConstants();
    }

    AIContoller& AddManager(Vector3 playerAt) {
        GameObject& eye = engine.CreateGameObject("PlayerEye");
        eye.transform().SetPosition(playerAt);
        auto& manager = engine.CreateGameObject("AIControl").AddComponent<AIContoller>();
        manager.showStatus = false;
        manager.player = &eye.transform();
        return manager;
    }

    // A car-sized box facing `yaw` with the vehicle component driving it (status AI unless told).
    AIVehicle& AddCar(Vector3 at, float yaw = 0, VehicleStatus status = VehicleStatus::AI,
                      const std::string& name = "Car") {
        GameObject& car = engine.CreateGameObject(name);
        car.tag = "Vehicle";
        car.transform().SetPositionAndRotation(at, Rot::Euler(0, yaw, 0));
        auto& box = car.AddComponent<BoxCollider>();
        box.center = {0, 0.8f, 0};
        box.size = {1.8f, 1.4f, 4.4f};
        car.AddComponent<StatusInGame>().hp = 1000;
        GameObject& eye = engine.CreateGameObject("RaycastPoint", &car.transform());
        eye.transform().SetLocalPosition({0, 0.6f, kNose});
        auto& ai = car.AddComponent<AIVehicle>();
        ai.vehicleStatus = status;
        ai.raycastPoint = eye.transform();
        ai.forwardSpeed = 25;
        return ai;
    }

    GameObject& AddWall(Vector3 centre, Vector3 size) {
        GameObject& wall = engine.CreateGameObject("Wall");
        wall.transform().SetPosition(centre);
        wall.AddComponent<BoxCollider>().size = size;
        return wall;
    }

    Node& AddNode(const std::string& name, Vector3 at) {
        GameObject& o = engine.CreateGameObject(name);
        o.SetActive(false);  // links first, then the creation step
        o.transform().SetPosition(at);
        return o.AddComponent<Node>();
    }
    static void Link(Node& node, Transform* previous, Transform* next) {
        node.previousNode = previous;
        node.nextNode = next;
        node.gameObject().SetActive(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
    double Now() const { return engine.time().time; }

    Engine engine;
};

}  // namespace hc::testing
