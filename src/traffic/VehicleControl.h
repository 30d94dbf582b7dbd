#pragma once
// Drives one car on four physics wheels: turns the driver's controls (the player's keys or touch
// pedals, or the traffic driver's AIAccel/AISteer/AIBrake) into motor torque, brakes and steering;
// runs the gearbox and the engine-speed model, the short power boost, brake and reverse lamps,
// ground dust and skid effects, the engine sound; reacts to crashes and ends play in water.
//
// Who drives is read every physics step from the AIVehicle's status: Player uses the player's
// controls, AI the traffic driver's, EmptyOn no input (engine running), EmptyOff a parked car
// (engine and lamps off).
//
// Units: `speed` is 2.7 x the body's speed in units/s (so about km/h); RPM figures are the engine's.
//
// Gearbox: gear 0 is reverse (neutral with NeutralGear, manual only), 1.. forward. Changes wait for
// `shiftDelay`: 1 s after a shift up, 0.1 s after a shift down. The automatic box leaves reverse for
// first (and back) below speed 5 as the throttle asks, shifts up past `shiftUpRPM` with throttle
// above speed 10, and down under `shiftDownRPM`. In reverse the throttle pedal's sign is turned so
// pushing "back" drives backwards.
//
// Pedal and wheels: the pedal sets a wheel-speed ceiling, wantedRPM -> 5500 x accel (smoothed over
// about ten steps); driven wheels get motor torque only while slower than it, so a light pedal is a
// slow cruise. Torque = curTorque x gear ratio x efficiency(motorRPM) (CarDrivetrain.h), built up as
// torque + 0.9 x last step's. A negative pedal, or the hand brake on the back wheels, brakes with
// `brakePower`; no pedal holds 1000. Past LimitForwardSpeed / LimitBackwardSpeed the limiter cuts
// the motor and brakes with 2000.
//
// Grip: both tyre curves' stiffness is `stiffness` / (slip + slip2). `slip` eases toward 1.5 while
// driving (1 + |steer| above speed 100, 0.01 standing), toward 1 while braking and toward 5 with the
// hand brake and throttle (a slide); a sudden loss of more than 10 speed in a step sets it to the
// last speed / 15. `slip2` is a crash's loss of grip, set from the impact and decaying by 0.1 a step.
// The sideways curve peaks later with steering (0.3 + |steer|) and higher with speed (up to 3).
//
// Power boost: with `shift` held in gear 2 or above, faster than 50 and steering straight, the car
// pulls with `shiftPower` while the `powerShift` reserve drains at 10 per second; released, it
// refills at 5 per second and can boost again once above 20.
//
// Water: the player's car falls through the harbour, which ends play; any other car sinks alone and
// comes to rest out of sight. A wreck (hp 0) is not driven: its wheels brake and the engine stops.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Types.h"
#include "traffic/VehicleControlInput.h"

namespace hc {

class AIVehicle;
class AudioClip;
class AudioSource;
class GameObject;
class Light;
class ParticleSystem;
class Rigidbody;
class StatusInGame;
class Transform;
class WheelCollider;
struct WheelHit;

class VehicleControl : public Component {
  public:
    struct ConnectWheel {
        bool frontWheelDrive = true;
        Ref<Transform> frontRight;
        Ref<Transform> frontLeft;
        bool backWheelDrive = true;
        Ref<Transform> backRight;
        Ref<Transform> backLeft;
    };

    struct WheelSetting {
        float Radius = 0.4f;
        float Weight = 1000;
        float Distance = 0.2f;  // suspension travel
    };

    struct CarWheels {
        ConnectWheel wheels;
        WheelSetting setting;
    };

    struct CarLights {
        std::vector<Ref<Light>> brakeLights;
        std::vector<Ref<Light>> reverseLights;
    };

    struct CarSounds {
        Ref<AudioSource> IdleEngine;
        Ref<AudioSource> crash;
        Ref<AudioSource> horn;
        Ref<AudioSource> nitro;
        Ref<AudioSource> closeDoor;
        Ref<AudioSource> openDoor;
        Ref<AudioSource> breakSound;
    };

    struct CarParticles {
        TemplateRef brakeParticlePerfab;
        Ref<ParticleSystem> shiftParticle1;
        Ref<ParticleSystem> shiftParticle2;
        std::array<Ref<ParticleSystem>, 4> wheelParticle;
    };

    // One kind of ground the wheels may touch, matched by the touched collider's tag.
    struct HitGround {
        std::string tag = "street";
        bool grounded = false;  // loose ground: raises dust
        std::shared_ptr<AudioClip> brakeSound;
        std::shared_ptr<AudioClip> groundSound;
        Color brakeColor{1, 1, 1, 1};
    };

    struct CarSetting {
        bool showNormalGizmos = false;
        Ref<Transform> carSteer;  // the steering-wheel model
        std::vector<HitGround> hitGround;
        float springs = 25000;
        float dampers = 1500;
        float carPower = 120;
        float shiftPower = 150;
        float brakePower = 8000;
        Vector3 shiftCentre{0, -0.8f, 0};  // centre of mass
        float maxSteerAngle = 25;
        float shiftDownRPM = 1500;
        float shiftUpRPM = 2500;
        float idleRPM = 500;
        float stiffness = 2;
        bool automaticGear = true;
        std::vector<float> gears{-10, 9, 6, 4.5f, 3, 2.5f};
        float LimitBackwardSpeed = 60;
        float LimitForwardSpeed = 220;
    };

    struct WheelComponent {
        Ref<Transform> wheel;  // visible model
        Ref<WheelCollider> collider;
        Vector3 startPos{0, 0, 0};
        float rotation = 0;   // rolling angle, degrees
        float rotation2 = 0;  // steering angle shown
        float maxSteer = 0;
        bool drive = false;
        float pos_y = 0;
    };

    Ref<AIVehicle> AIVScript;
    CarWheels carWheels;
    CarLights carLights;
    CarSounds carSounds;
    CarParticles carParticles;
    CarSetting carSetting;

    // Controls, set every physics step from whoever drives.
    float steer = 0;     // -1..1
    float accel = 0;     // -1..1, negative brakes / reverses
    bool brake = false;  // hand brake
    bool shifmotor = false;
    float curTorque = 100;
    float powerShift = 100;  // boost reserve, 0..100
    bool shift = false;      // boost requested

    float speed = 0;
    float lastSpeed = -10;
    bool carOff = true;

    std::array<float, 22> efficiencyTable{0.6f,  0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1.0f,
                                          1.0f,  0.95f, 0.8f, 0.7f,  0.6f, 0.5f,  0.45f, 0.4f,
                                          0.36f, 0.33f, 0.3f, 0.2f,  0.1f, 0.05f};
    float efficiencyTableStep = 250;

    float shiftDelay = 0;  // seconds since level load of the earliest next gear change
    Ref<StatusInGame> status;
    int currentGear = 0;  // 0 reverse (or neutral with NeutralGear), 1.. forward
    bool NeutralGear = true;
    float motorRPM = 0;
    bool Backward = false;
    float wantedRPM = 0;
    float w_rotate = 0;
    float slip = 0;
    float slip2 = 0;
    std::array<Ref<GameObject>, 4> Particle;
    Vector3 steerCurAngle{0, 0, 0};
    Ref<Rigidbody> myRigidbody;
    std::array<WheelComponent, 4> wheels;  // front right, front left, back right, back left
    Ref<Transform> BackLeftWheel;
    Ref<Transform> BackRightWheel;
    Ref<GameObject> Particle2;
    Ref<GameObject> Particle3;
    // The physics wheels made at creation leave skid marks (they get a WheelSkidmarks each).
    bool wheelSkidmarks = false;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;

    void ShiftUp();
    void ShiftDown();
    WheelComponent SetWheelComponent(const Ref<Transform>& wheel, float maxSteer, bool drive);

    // Sank in the harbour: no longer driven.
    bool InWater() const { return inWater_; }

  private:
    void DriftEffect();
    void ReadControls();
    void AutomaticGearbox();
    void UpdateLights();
    void PowerBoost(float dt);
    // One wheel's collider and visible model for the current physics step (either may be gone).
    struct StepWheel {
        WheelCollider* collider = nullptr;
        Transform* model = nullptr;
    };
    void WheelFirstPass(int i, const StepWheel& parts, float dt, float& rpm, int& drivenWheels);
    void GroundEffects(int i, const WheelHit& hit, float dt);
    void WheelModelHeight(int i, const StepWheel& parts, const WheelHit* hit);
    void WheelSecondPass(int i, WheelCollider& col, float torque);
    void ShowSteer();
    void EngineSound();
    void EnterWater(Collider& water);
    void Wrecked();
    void Sinking();
    bool Neutral() const { return NeutralGear && currentGear == 0; }
    float GearRatio() const;

    // The body's up and scale in this physics step, for the wheel models.
    Vector3 carUp_{0, 1, 0};
    float carScale_ = 1;
    bool inWater_ = false;
    bool wrecked_ = false;
    float waterTop_ = 0;
    // The parts of each wheel's ground effect (`Particle`), found once when it is made.
    std::array<Ref<AudioSource>, 4> effectSound_;
    std::array<Ref<ParticleSystem>, 4> effectParticles_;
    VehicleControlInput::LampBank brakeLamps_;
    VehicleControlInput::LampBank reverseLamps_;
    // The steering-wheel model's pose and the angles it was made from, kept while the steer holds.
    Vector3 steerEuler_{0, 0, 0};
    Quaternion steerPose_{1, 0, 0, 0};
    bool steerPosed_ = false;
};

}  // namespace hc
