/*
 * Sets up a flat street and, on request, a car or a bike whose wheels are children of the body and
 * are run by a VehicleDriver. A test builds a vehicle, changes the driver's controls, lets time
 * pass with Seconds() and reads speed and heading back. Each build makes the body and driver
 * first, adds the wheels front to back, then tunes them.
 */
#pragma once
// A street with a car on four physics wheels or a bike on two, tuned as the game tunes them.
#include <cmath>

#include "PhysicsFixture.h"
#include "VehicleDriver.h"

namespace hc::test {

class VehicleFixture : public PhysicsFixture {
  protected:
    // Null until BuildCar or BuildBike runs; tests that build twice look at it to destroy the
    // previous vehicle first.
    GameObject* vehicle = nullptr;
    VehicleDriver* driver = nullptr;

    void SetUp() override {
        // Half a unit down with a box one unit thick puts the street's surface at y = 0.
        GameObject& ground = Object("Street", {0, -0.5f, 0});
        ground.tag = "street";
        Box(ground, {2000, 1, 2000});
    }

    // Needs vehicle and driver set already. Pushes to all three lists at once so that their
    // indices stay aligned.
    WheelCollider& AddWheel(const char* name, Vector3 local, bool drive, float steerLimit) {
        GameObject& o = engine.CreateGameObject(name, &vehicle->transform());
        o.transform().SetLocalPosition(local);
        auto& w = o.AddComponent<WheelCollider>();
        driver->wheels.push_back(&w);
        driver->drive.push_back(drive);
        driver->steerLimit.push_back(steerLimit);
        return w;
    }

    void BuildCar() {
        vehicle = &Object("Car", {0, 1.0f, 0});
        Box(*vehicle, {1.8f, 0.8f, 4.0f});
        Rigidbody& rb = Body(*vehicle);
        rb.mass = 1500;
        driver = &vehicle->AddComponent<VehicleDriver>();
        driver->body = &rb;
        const float y = -0.3f, x = 0.8f, z = 1.3f;
        // Front pair first: the driver takes wheels 2 and 3 as the back ones.
        AddWheel("FR", {x, y, z}, true, 25);
        AddWheel("FL", {-x, y, z}, true, 25);
        AddWheel("BR", {x, y, -z}, true, 0);
        AddWheel("BL", {-x, y, -z}, true, 0);
        for (WheelCollider* w : driver->wheels) {
            w->suspensionDistance = 0.2f;
            JointSpring s = w->suspensionSpring;
            s.spring = 25000;
            s.damper = 1500;
            w->suspensionSpring = s;
            w->radius = 0.4f;
            w->mass = 1000;
            WheelFrictionCurve f = w->forwardFriction;
            f.asymptoteValue = 5000;
            f.extremumSlip = 2;
            f.asymptoteSlip = 20;
            // Holds only until the driver's first step, which rewrites a car's stiffness from
            // slip.
            f.stiffness = 2;
            w->forwardFriction = f;
            WheelFrictionCurve side = w->sidewaysFriction;
            side.asymptoteValue = 7500;
            side.asymptoteSlip = 2;
            side.stiffness = 2;
            w->sidewaysFriction = side;
        }
    }

    void BuildBike() {
        vehicle = &Object("Bike", {0, 0.9f, 0});
        Box(*vehicle, {0.4f, 0.6f, 1.8f});
        Rigidbody& rb = Body(*vehicle);
        rb.mass = 250;
        rb.angularDrag = 10;
        // Two wheels in line cannot hold the bike upright, so its roll is locked.
        rb.constraints = RigidbodyConstraints::FreezeRotationZ;
        driver = &vehicle->AddComponent<VehicleDriver>();
        driver->body = &rb;
        driver->bike = true;
        driver->stiffness = 1;
        driver->maxSteer = 30;
        driver->centre = {0, -0.6f, 0};
        AddWheel("Front", {0, -0.3f, 0.75f}, false, 30);
        AddWheel("Back", {0, -0.3f, -0.75f}, true, 0);
        for (WheelCollider* w : driver->wheels) {
            w->suspensionDistance = 0.2f;
            JointSpring s = w->suspensionSpring;
            s.spring = 35000;
            s.damper = 4000;
            w->suspensionSpring = s;
            w->radius = 0.3f;
            w->mass = 1000;
            WheelFrictionCurve f = w->forwardFriction;
            f.asymptoteValue = 0.5f;
            f.extremumSlip = 0.4f;
            f.asymptoteSlip = 0.8f;
            // The front wheel keeps this value; the driver rewrites only the back wheel's.
            f.stiffness = 1;
            w->forwardFriction = f;
            WheelFrictionCurve side = w->sidewaysFriction;
            side.asymptoteValue = 0.75f;
            side.extremumSlip = 0.2f;
            side.asymptoteSlip = 0.5f;
            side.stiffness = 1;
            w->sidewaysFriction = side;
        }
    }

    Vector3 Forward() const { return vehicle->transform().Forward(); }
    float ForwardSpeed() const { return glm::dot(driver->body->velocity, Forward()); }
    float SidewaysSpeed() const { return glm::dot(driver->body->velocity, vehicle->transform().Right()); }
    // Degrees from +z, positive towards +x, so a right turn raises it; it wraps at 180.
    float Heading() const {
        Vector3 f = Forward();
        return std::atan2(f.x, f.z) * Mathf::kRad2Deg;
    }
    // Rounds because s / 0.02f may land just under a whole number, and a bare cast would lose a
    // step; 1.5 gives 75.
    void Seconds(float s) { Step(static_cast<int>(std::lround(s / 0.02f))); }
};

}  // namespace hc::test
