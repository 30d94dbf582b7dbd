#pragma once
// Drives one motorbike on two physics wheels: the front wheel steers, the back wheel drives. Turns
// the rider's controls (the player's keys, pad or touch pedals, or the traffic driver's
// AIAccel/AISteer/AIBrake) into torque, brakes and steering; runs the gearbox and engine-speed
// model, the power boost with its jets and sound, brake lamps and the engine sound; ends play in
// water.
//
// The physics body never leans: every frame its roll is set back to 0 (180 for a bike lying upside
// down, roll between 90 and 270) and its roll axis is frozen. The lean and the wheelie are shown by
// turning the body model `MainBody` only:
//   lean   <- LerpAngle(lean, steer2 * maxTurn * clamp(speed / 100, 0, 1), 5 dt)
//             with steer2 <- LerpAngle(steer2, -steer * maxSteerAngle, 10 dt)
//   wheelie   grows by speedWheelie * dt / (speed / 50) while boosting, falls by
//             2.6 speedWheelie * dt otherwise, held to 0 .. maxWheelie.
// A lifted front wheel counts as airborne. With both wheels off the ground the bike is pushed down
// (10000 per airborne wheel) with its centre of mass raised to (0, 0.2, 0).
// `crash` is tumbling: the body rolls freely, the physics wheels are off and the wheel models
// collide instead.
//
// Units: `speed` is 2.7 x the body's speed in units/s.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Types.h"
#include "platform/physics/WheelHit.h"
#include "traffic/AIVehicle.h"
#include "traffic/VehicleControl.h"

namespace hc {

class WheelCollider;

class BikeControl : public Component {
  public:
    struct ConnectWheel {
        Ref<Transform> wheelFront;
        Ref<Transform> wheelBack;
        Ref<Transform> AxleFront;
        Ref<Transform> AxleBack;
    };

    struct WheelSetting {
        float Radius = 0.3f;
        float Weight = 1000;
        float Distance = 0.2f;  // suspension travel
    };

    struct BikeWheels {
        ConnectWheel wheels;
        WheelSetting setting;
    };

    struct BikeLights {
        std::vector<Ref<Light>> brakeLights;
    };

    struct BikeSounds {
        Ref<AudioSource> IdleEngine;
        Ref<AudioSource> horn;
        Ref<AudioSource> crash;
        Ref<AudioSource> nitro;
    };

    struct BikeParticles {
        TemplateRef brakeParticleTemplate;
        Ref<ParticleSystem> shiftParticle1;
        Ref<ParticleSystem> shiftParticle2;
    };

    using HitGround = VehicleControl::HitGround;

    struct BikeSetting {
        bool showNormalGizmos = false;
        std::vector<HitGround> hitGround;
        Ref<Transform> MainBody;
        Ref<Transform> bikeSteer;  // the handlebar model
        float maxWheelie = 40;
        float speedWheelie = 30;
        float slipBrake = 3;
        float springs = 35000;
        float dampers = 4000;
        float bikePower = 120;
        float shiftPower = 150;
        float brakePower = 8000;
        Vector3 shiftCentre{0, -0.6f, 0};
        float maxSteerAngle = 30;
        float maxTurn = 1.5f;
        float shiftDownRPM = 1500;
        float shiftUpRPM = 4000;
        float idleRPM = 700;
        float stiffness = 1;
        bool automaticGear = true;
        std::vector<float> gears{-10, 9, 6, 4.5f, 3, 2.5f};
        float LimitBackwardSpeed = 60;
        float LimitForwardSpeed = 220;
    };

    struct WheelComponent {
        Ref<Transform> wheel;
        Ref<Transform> axle;
        Ref<WheelCollider> collider;
        Vector3 startPos{0, 0, 0};
        float rotation = 0;
        float maxSteer = 0;
        bool drive = false;
    };

    Ref<AIVehicle> AIVScript;
    BikeWheels bikeWheels;
    BikeLights bikeLights;
    BikeSounds bikeSounds;
    BikeParticles bikeParticles;
    std::array<Ref<GameObject>, 4> Particle;
    BikeSetting bikeSetting;
    Quaternion SteerRotation{1, 0, 0, 0};
    bool grounded = true;
    float MotorRotation = 0;
    bool crash = false;
    float steer = 0;
    bool brake = false;
    float slip = 0;
    bool Backward = false;
    float steer2 = 0;
    float accel = 0;
    bool shifmotor = false;
    float curTorque = 100;
    float powerShift = 100;
    bool shift = false;
    float flipRotate = 0;
    float speed = 0;
    std::array<float, 22> efficiencyTable{0.6f,  0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1.0f,
                                          1.0f,  0.95f, 0.8f, 0.7f,  0.6f, 0.5f,  0.45f, 0.4f,
                                          0.36f, 0.33f, 0.3f, 0.2f,  0.1f, 0.05f};
    float efficiencyTableStep = 250;
    float shiftDelay = 0;
    bool bikeOff = true;
    int currentGear = 0;
    bool NeutralGear = true;
    float motorRPM = 0;
    float wantedRPM = 0;
    float w_rotate = 0;
    Ref<Rigidbody> myRigidbody;
    bool shifting = false;
    float Wheelie = 0;
    Quaternion deltaRotation1{1, 0, 0, 0};
    Quaternion deltaRotation2{1, 0, 0, 0};
    std::array<WheelComponent, 2> wheels;  // front, back

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    void ShiftUp();
    void ShiftDown();
    WheelComponent SetWheelComponent(const Ref<Transform>& wheel, const Ref<Transform>& axle, bool drive,
                                     float maxSteer);

    // One frame of the wheelie (degrees) from its value, the boost and the speed.
    static float WheelieStep(float wheelie, bool boosting, float speed, float speedWheelie, float maxWheelie,
                             float dt);
    // The lean the body model turns toward, from the smoothed handlebar angle and the speed.
    static float LeanTarget(float steer2, float maxTurn, float speed);
    // 180 while the body's roll is strictly between 90 and 270 degrees, else 0.
    static float FlipFor(float roll);

  private:
    void ReadControls();
    void AutomaticGearbox();
    void BrakeLights();
    void Boost(float dt);
    void Wheel(int index, float& rpm, int& drivenWheels, float dt);
    void GroundEffects(int index, const WheelComponent& w, const WheelHit& hit, float dt);
    void Engine(float rpm, int drivenWheels);
    void EngineSound();
    bool IsPlayer() const;
    VehicleStatus Status() const;
};

}  // namespace hc
