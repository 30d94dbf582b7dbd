/*
 * Gives each test a fresh engine with physics, silent audio, a street and touch controls. Tests
 * write the static pedal values, step the engine and read the outcome from the car's body, wheels
 * and fields. Those statics and the global and physics settings outlive a test, so they are reset
 * both before and after it.
 */
#pragma once
// A long flat street (tagged "street") with one of the game's own cars on it, built from its real
// template, driven through the touch pedals; stepped one physics step per frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/vehicles/VehicleTemplates.h"
#include "core/ControlMode.h"
#include "core/GameControl.h"
#include "core/GlobalConstantFields.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "traffic/AIVehicle.h"
#include "traffic/VehicleControl.h"

namespace hc::testing {

class VehicleControlFixture : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;

    VehicleControlFixture() {
        ResetGlobalConstants();
        Physics::ResetSettings();
        ResetPedals();
        engine.AddService<PhysicsWorld>();
        engine.AddService<AudioService>(std::make_unique<SilentAudioDevice>());
        GameObject& ground = engine.CreateGameObject("Street");
        ground.tag = "street";
        // The box is 1 high and centred at -0.5, which puts the road surface at y = 0.
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {3000, 1, 3000};
        ground.transform().SetStatic(true);
        pedals = &engine.CreateGameObject("GameControl").AddComponent<GameControl>();
        pedals->controlMode = ControlMode::touch;
    }
    ~VehicleControlFixture() override {
        ResetPedals();
        Physics::ResetSettings();
        ResetGlobalConstants();
    }

    static void ResetPedals() {
        GameControl::accelFwd = 0;
        GameControl::accelBack = 0;
        GameControl::steerAmount = 0;
        GameControl::brake = false;
        GameControl::shift = false;
    }

    // A parked car of the city (engine off) made the player's, settled on its wheels.
    VehicleControl& AddCar(Vector3 at = {0, 0.3f, 0}, float yaw = 0,
                           VehicleStatus status = VehicleStatus::Player, const char* name = "Car") {
        GameObject& car = engine.Instantiate(*VehicleTemplates::Car(0, false), at, Rot::Euler(0, yaw, 0));
        car.name = name;
        car.GetComponent<AIVehicle>()->vehicleStatus = status;
        VehicleControl& control = *car.GetComponent<VehicleControl>();
        // This steps the whole world, so cars added earlier also run on for a second, and a pedal
        // already pressed would act on the settling car.
        Seconds(1);
        return control;
    }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.RunFrame(kStep);
    }
    // Rounds to whole steps: 0.5 s is 25. Cutting the fraction off could lose a step when the
    // division lands just under a whole number.
    void Seconds(float s) { Step(static_cast<int>(std::lround(s / kStep))); }

    // Runs until `done` holds or `limit` seconds passed; the seconds it took (limit when never).
    template <class Done>
    float Until(Done done, float limit) {
        // The condition is tested before each step, so one that already holds returns 0 without
        // stepping. A result below the limit proves that it was met.
        for (float t = 0; t < limit; t += kStep) {
            if (done()) return t;
            Step();
        }
        return limit;
    }

    static Rigidbody& Body(VehicleControl& car) { return *car.myRigidbody; }
    static float UnitsPerSecond(VehicleControl& car) { return glm::length(Body(car).velocity); }
    // Signed along the car's nose: negative while it rolls backwards, where UnitsPerSecond stays
    // positive.
    static float ForwardSpeed(VehicleControl& car) {
        return glm::dot(Body(car).velocity, car.transform().Forward());
    }
    // Wheels 0 and 1 are the front pair, 2 and 3 the back pair.
    static WheelCollider& Wheel(VehicleControl& car, int i) {
        return *car.wheels[static_cast<size_t>(i)].collider;
    }

    Engine engine;
    GameControl* pedals = nullptr;
};

}  // namespace hc::testing
