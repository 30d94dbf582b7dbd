/*
 * Runs a two-wheeled vehicle: wheel colliders carry and push it, while code holds it upright and
 * poses the visible body for lean and wheelie. Awake builds the wheels, front first. A fixed step
 * measures speed, takes the controls, picks a gear, passes the wheels through Wheel and then gives
 * their rpm to Engine for torque and steering. Update works per frame from the fields those steps
 * leave behind, such as steer, speed and shifting. The AIVehicle beside it supplies the status
 * that says who is riding, and gets speed, gear and rpm back. The order inside FixedUpdate
 * matters, because later steps read what earlier ones wrote.
 */
#include "traffic/BikeControl.h"

#include <cmath>

#include "core/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerCamera.h"
#include "traffic/VehicleControlInput.h"
#include "vehicles/VehicleCamera.h"

namespace hc {

namespace {
// Turns units/s into the speed that this file's thresholds and the setting limits are compared
// with: 10 units/s reads as 27. The far level uses the same 2.7 for vehicleSpeed, so the two must
// change together.
constexpr float kSpeedFactor = 2.7f;
constexpr float kAirPush = 10000;
// Above the cap the rpm drops back to the cut, so an engine held at its limit hovers between 5200
// and 5500 instead of climbing on.
constexpr float kRpmCap = 5500;
constexpr float kRpmCut = 5200;

}  // namespace

// While boosting the angle grows more slowly the faster the bike goes: speedWheelie 40 at speed
// 100 and dt 0.02 adds 40 * 0.02 / 2 = 0.4 degrees. Otherwise it falls at 2.6 times speedWheelie,
// here 2.08 degrees a step. The clamp comes before the growth, so the result may pass maxWheelie
// by one step until the next call. The division relies on speed being above zero; Boost sets
// shifting only above 50.
float BikeControl::WheelieStep(float wheelie, bool boosting, float speed, float speedWheelie,
                               float maxWheelie, float dt) {
    wheelie = Mathf::Clamp(wheelie, 0.0f, maxWheelie);
    if (boosting) return wheelie + speedWheelie * dt / (speed / 50);
    return Mathf::MoveTowards(wheelie, 0, 2 * speedWheelie * dt * 1.3f);
}

// Lean grows with speed and is full from 100 up, so a standing bike does not tip when the bar
// turns. A steer2 of -20 with maxTurn 1.5 gives -15 at speed 50 and -30 at 100.
float BikeControl::LeanTarget(float steer2, float maxTurn, float speed) {
    return steer2 * maxTurn * Mathf::Clamp(speed / 100, 0.0f, 1.0f);
}

// Expects an Euler angle in 0..360. Past 90 on either side the bike is nearer upside down, so 180
// becomes the roll it is held at: 100 gives 180, while 80 and 280 give 0.
float BikeControl::FlipFor(float roll) {
    return roll > 90 && roll < 270 ? 180.0f : 0.0f;
}

// Without an AIVehicle the bike counts as EmptyOn: its engine is heard, but it is neither the
// player's nor the AI's.
VehicleStatus BikeControl::Status() const {
    return AIVScript ? AIVScript->vehicleStatus : VehicleStatus::EmptyOn;
}
bool BikeControl::IsPlayer() const {
    return Status() == VehicleStatus::Player;
}

void BikeControl::Awake() {
    // The neutral steps in ShiftUp and ShiftDown belong to manual gears only, so an automatic bike
    // must start with neutral cleared or it would stay in it.
    if (bikeSetting.automaticGear) NeutralGear = false;
    AIVScript = gameObject().GetComponent<AIVehicle>();
    if (AIVScript && bikeSounds.horn) AIVScript->horn = bikeSounds.horn;
    if (Status() == VehicleStatus::EmptyOff) {
        bikeOff = true;
        VehicleControlInput::SetLamps(bikeLights.brakeLights, false, true);
    } else {
        bikeOff = false;
    }
    myRigidbody = gameObject().GetComponent<Rigidbody>();
    // The bar's rest pose. Update turns the bar from this each frame, so the steering angle does
    // not add up.
    if (bikeSetting.bikeSteer) SteerRotation = bikeSetting.bikeSteer->LocalRotation();
    // The order is relied on elsewhere: index 0 is the front, which steers, and 1 the back, which
    // drives. Wheel, the bar in Update, the Particle slots and the far level's wheel base all use
    // these indices.
    wheels = {SetWheelComponent(bikeWheels.wheels.wheelFront, bikeWheels.wheels.AxleFront, false,
                                bikeSetting.maxSteerAngle),
              SetWheelComponent(bikeWheels.wheels.wheelBack, bikeWheels.wheels.AxleBack, true, 0)};
    for (WheelComponent& w : wheels) {
        WheelCollider* wheel = w.collider.Get();
        if (!wheel) continue;
        Transform& t = wheel->transform();
        // Both colliders go on the bike's centre line, so a wheel model set slightly to one side
        // does not make it pull sideways.
        t.SetLocalPosition({0, t.LocalPosition().y, t.LocalPosition().z});
        wheel->suspensionDistance = bikeWheels.setting.Distance;
        wheel->suspensionSpring.spring = bikeSetting.springs;
        wheel->suspensionSpring.damper = bikeSetting.dampers;
        wheel->radius = bikeWheels.setting.Radius;
        wheel->mass = bikeWheels.setting.Weight;
        wheel->forwardFriction.asymptoteValue = 0.5f;
        wheel->forwardFriction.extremumSlip = 0.4f;
        wheel->forwardFriction.asymptoteSlip = 0.8f;
        wheel->forwardFriction.stiffness = bikeSetting.stiffness;
        wheel->sidewaysFriction.asymptoteValue = 0.75f;
        wheel->sidewaysFriction.extremumSlip = 0.2f;
        wheel->sidewaysFriction.asymptoteSlip = 0.5f;
        wheel->sidewaysFriction.stiffness = bikeSetting.stiffness;
    }
}

// The collider sits on its own object under the bike, not under the wheel model, so spinning the
// model does not turn the collider with it. With no model the collider stays null, which the users
// of wheels check for.
BikeControl::WheelComponent BikeControl::SetWheelComponent(const Ref<Transform>& wheel,
                                                           const Ref<Transform>& axle, bool drive,
                                                           float maxSteer) {
    WheelComponent result;
    result.wheel = wheel;
    result.axle = axle;
    result.drive = drive;
    result.maxSteer = maxSteer;
    if (axle) result.startPos = axle->LocalPosition();
    Transform* model = wheel.Get();
    if (!model) return result;
    GameObject& holder =
        Engine::Current().CreateGameObject(model->gameObject().name + "WheelCollider", &transform());
    holder.transform().SetPositionAndRotation(model->Position(), transform().Rotation());
    result.collider = &holder.AddComponent<WheelCollider>();
    return result;
}

// Gear 0 is reverse and 1 upwards are forward. With manual gears neutral is a flag on top of gear
// 0, so going from reverse to first takes two shifts: reverse, neutral, first. The one second wait
// is shared with ShiftDown, so neither works right after an upshift.
void BikeControl::ShiftUp() {
    const float now = Time::timeSinceLevelLoad();
    if (now < shiftDelay || currentGear >= static_cast<int>(bikeSetting.gears.size()) - 1) return;
    if (!bikeSetting.automaticGear && currentGear == 0) {
        if (!NeutralGear) {
            NeutralGear = true;
        } else {
            NeutralGear = false;
            currentGear = 1;
        }
    } else {
        currentGear++;
    }
    shiftDelay = now + 1;
}

// Mirrors ShiftUp: first goes to neutral, and neutral to reverse by clearing the flag. The early
// return lets gear 0 through only while neutral is set, so currentGear cannot go below 0. The next
// shift may follow after 0.1 seconds.
void BikeControl::ShiftDown() {
    const float now = Time::timeSinceLevelLoad();
    if (now < shiftDelay || (currentGear <= 0 && !NeutralGear)) return;
    if (!bikeSetting.automaticGear) {
        if (currentGear == 0) {
            NeutralGear = false;
        } else if (currentGear == 1) {
            if (!NeutralGear) {
                currentGear = 0;
                NeutralGear = true;
            }
        } else {
            currentGear--;
        }
    } else {
        currentGear--;
    }
    shiftDelay = now + 0.1f;
}

void BikeControl::Update() {
    const float dt = Time::deltaTime();
    const VehicleStatus status = Status();
    if (status == VehicleStatus::EmptyOff) {
        if (bikeSounds.IdleEngine) bikeSounds.IdleEngine->mute = true;
        if (bikeSounds.nitro) bikeSounds.nitro->mute = true;
    } else if (bikeOff) {
        if (bikeSounds.IdleEngine) bikeSounds.IdleEngine->mute = false;
        if (bikeSounds.nitro) bikeSounds.nitro->mute = false;
        bikeOff = false;
    }
    // A running engine is heard (its loop starts with the first frame the engine runs).
    if (status != VehicleStatus::EmptyOff && bikeSounds.IdleEngine && !bikeSounds.IdleEngine->isPlaying()) {
        // This also brings the engine loop back after the far level, where SetFar stops the
        // vehicle's sounds and rests this component.
        bikeSounds.IdleEngine->Play();
    }
    if (AIVScript) {
        AIVScript->AIActive = status == VehicleStatus::AI;
        if (status == VehicleStatus::Player) {
            AIVScript->automaticGear = bikeSetting.automaticGear;
            AIVScript->neutralGear = NeutralGear;
            AIVScript->currentGear = currentGear;
            AIVScript->motorRPM = motorRPM;
            AIVScript->powerShift = powerShift;
            if (!bikeSetting.automaticGear) {
                if (Input::GetKeyDown("page up")) ShiftUp();
                if (Input::GetKeyDown("page down")) ShiftDown();
            }
        }
    }

    // The sign is turned so that the body leans into the corner. Both angles are eased, the lean
    // at half the rate, so it follows the bar with a little delay.
    steer2 = Mathf::LerpAngle(steer2, -(steer * bikeSetting.maxSteerAngle), dt * 10);
    MotorRotation = Mathf::LerpAngle(MotorRotation, LeanTarget(steer2, bikeSetting.maxTurn, speed), dt * 5);
    if (Transform* bar = bikeSetting.bikeSteer.Get()) {
        // Taken from the collider, not from steer, so the bar shows the angle Engine really set
        // after reducing it for speed.
        const float angle = wheels[0].collider ? wheels[0].collider->steerAngle : 0;
        bar->SetLocalRotation(SteerRotation * Rot::Euler(0, angle, 0));
    }
    Transform* body = bikeSetting.MainBody.Get();
    if (crash) {
        if (body) body->SetLocalRotation(Quaternion{1, 0, 0, 0});
        Wheelie = 0;
        // Leaving here skips the MoveRotation that holds the bike upright. Together with the
        // constraints FixedUpdate lifts, this lets a crashed bike fall over.
        return;
    }
    flipRotate = FlipFor(transform().EulerAngles().z);
    Wheelie = WheelieStep(Wheelie, shifting, speed, bikeSetting.speedWheelie, bikeSetting.maxWheelie, dt);

    const float roll = transform().LocalEulerAngles().z;
    // The roll is taken out of the physics body and the lean is put on the visible one only. With
    // a roll of 10 and flipRotate 0, deltaRotation2 turns the rigidbody by -10, back to upright;
    // MainBody gets the same correction plus MotorRotation, and the wheelie as pitch.
    deltaRotation1 = Rot::Euler(-Wheelie, 0, flipRotate - roll + MotorRotation);
    deltaRotation2 = Rot::Euler(0, 0, flipRotate - roll);
    if (Rigidbody* rb = myRigidbody.Get()) rb->MoveRotation(rb->Rotation() * deltaRotation2);
    if (body) body->SetLocalRotation(deltaRotation1);
}

void BikeControl::ReadControls() {
    VehicleControlInput::PlayerKeys keys;
    keys.sprintBoosts = true;
    keys.crashed = crash;
    VehicleControlInput::Read(Status(), AIVScript.Get(), keys, {steer, accel, brake, shift});
}

void BikeControl::BrakeLights() {
    if (Status() == VehicleStatus::EmptyOff) return;
    VehicleControlInput::SetLamps(bikeLights.brakeLights, accel < 0 || speed < 1);
}

// Reverse and first are changed by throttle direction and only near standstill, below 1 into
// reverse and below 5 out of it. The other shifts go by rpm, and upshifts also need speed above 10
// and no brake.
void BikeControl::AutomaticGearbox() {
    if (!bikeSetting.automaticGear) return;
    if (currentGear == 1 && accel < 0) {
        if (speed < 1) ShiftDown();
    } else if (currentGear == 0 && accel > 0) {
        if (speed < 5) ShiftUp();
    } else if (motorRPM > bikeSetting.shiftUpRPM && accel > 0 && speed > 10 && !brake) {
        ShiftUp();
    } else if (motorRPM < bikeSetting.shiftDownRPM && currentGear >= 2) {
        ShiftDown();
    }
}

// shifmotor is a latch: an emptied charge clears it, and it is set again only once powerShift has
// passed 20, so a held key cannot stutter the boost on every scrap of charge. Wheel calls this
// once per wheel, so with two colliders the rates count double: the charge drains by 20 a second
// and refills by 10.
void BikeControl::Boost(float dt) {
    ParticleSystem* jets[] = {bikeParticles.shiftParticle1.Get(), bikeParticles.shiftParticle2.Get()};
    AudioSource* nitro = bikeSounds.nitro.Get();
    if (shift && currentGear >= 2 && speed > 50 && shifmotor) {
        shifting = true;
        if (powerShift == 0) shifmotor = false;
        powerShift = Mathf::MoveTowards(powerShift, 0, dt * 10);
        if (nitro) {
            nitro->volume = Mathf::Lerp(nitro->volume, 0.3f, dt * 10);
            if (!nitro->isPlaying()) nitro->Play();
        }
        // Engine multiplies by curTorque later in the same fixed step. When the charge is gone but
        // the latch has not cleared yet, the normal power already applies.
        curTorque = powerShift > 0 ? bikeSetting.shiftPower : bikeSetting.bikePower;
        for (ParticleSystem* jet : jets) {
            if (jet)
                jet->emissionRate = Mathf::Lerp(jet->emissionRate, powerShift > 0 ? 50.0f : 0.0f, dt * 10);
        }
        return;
    }
    shifting = false;
    if (powerShift > 20) shifmotor = true;
    if (nitro) {
        nitro->volume = Mathf::MoveTowards(nitro->volume, 0, dt * 2);
        if (nitro->volume == 0) nitro->Stop();
    }
    powerShift = Mathf::MoveTowards(powerShift, 100, dt * 5);
    curTorque = bikeSetting.bikePower;
    for (ParticleSystem* jet : jets) {
        if (jet) jet->emissionRate = Mathf::Lerp(jet->emissionRate, 0, dt * 10);
    }
}

void BikeControl::FixedUpdate() {
    const float dt = Time::deltaTime();
    Rigidbody* rb = myRigidbody.Get();
    if (!rb) return;
    speed = Vec::Magnitude(rb->velocity) * kSpeedFactor;
    if (AIVScript) AIVScript->vehicleSpeed = speed;
    if (crash) {
        rb->constraints = RigidbodyConstraints::None;
        rb->centerOfMass = {0, 0, 0};
    } else {
        // The centre of mass is set again every step because Wheel moves it while the bike is in
        // the air.
        rb->constraints = RigidbodyConstraints::FreezeRotationZ;
        rb->centerOfMass = bikeSetting.shiftCentre;
    }
    ReadControls();
    BrakeLights();
    AutomaticGearbox();

    // Backward is set only at near standstill and holds until gear 0 is left, so a bike that
    // enters reverse while still rolling brakes first.
    if (speed < 1) Backward = true;
    if (currentGear == 0 && Backward) {
        // Wheel reads a negative accel as braking, so in reverse the sign is swapped: pulling back
        // drives and pushing forward brakes. With gears[0] at -4 this holds below speed 40; above
        // that the negative accel stays and brakes the bike.
        if (speed < bikeSetting.gears[0] * -10) accel = -accel;
    } else {
        Backward = false;
    }
    // Closes a tenth of the gap to 5500 * accel each step: at full throttle from zero it goes 550,
    // 1045 and on towards 5500. Wheel zeroes it while braking, so the build-up starts over.
    wantedRPM = 5500 * accel * 0.1f + 0.9f * wantedRPM;

    float rpm = 0;
    int driven = 0;
    // Both wheels go before Engine, which needs their summed rpm and the curTorque from Boost, and
    // which may replace the brakeTorque set here.
    for (int i = 0; i < 2; ++i) Wheel(i, rpm, driven, dt);
    Engine(rpm, driven);
    EngineSound();
}

void BikeControl::Wheel(int index, float& rpm, int& drivenWheels, float dt) {
    WheelComponent& w = wheels[static_cast<size_t>(index)];
    WheelCollider* col = w.collider.Get();
    if (!col) return;
    const bool back = index == 1;
    if (w.drive) {
        // In neutral, or with the brake held in the two lowest gears, the wheel says nothing about
        // the engine, so its rpm follows the throttle instead.
        if (currentGear == 0 && NeutralGear) {
            rpm += 2 * bikeSetting.idleRPM * accel;
        } else if (brake && currentGear < 2) {
            rpm += accel * bikeSetting.idleRPM;
        } else {
            rpm += col->rpm;
        }
        drivenWheels++;
    }
    Collider* modelCollider = w.wheel ? w.wheel->gameObject().GetComponent<Collider>() : nullptr;
    // A crash swaps the wheel collider for the model's own collider, so the fallen bike lies on
    // its wheels as solid shapes.
    col->SetEnabled(!crash);
    if (modelCollider) modelCollider->SetEnabled(crash);

    // Rolling: with no throttle a fixed torque slows the bike down. slip and w_rotate are shared
    // by both wheels, so w_rotate ends as the angle of the wheel that rolled last.
    if (!brake && accel >= 0) {
        col->brakeTorque = accel == 0 ? 3000.0f : 0.0f;
        slip = Mathf::Lerp(slip, 1, 0.02f);
        w_rotate = w.rotation;
    } else if (accel < 0 || back) {
        if (brake && accel > 0) {
            slip = Mathf::Lerp(slip, bikeSetting.slipBrake, accel * 0.01f);
        } else {
            slip = Mathf::Lerp(slip, 1, speed > 1 ? 0.002f : 0.02f);
        }
        wantedRPM = 0;
        col->brakeTorque = bikeSetting.brakePower;
        w.rotation = w_rotate;
    }
    if (back && slip > 0) {
        // Slip divides the back wheel's grip: at 2 the stiffness is halved, at 1 it is the
        // configured value. The check above keeps a zero out of the division.
        col->forwardFriction.stiffness = bikeSetting.stiffness / slip;
        col->sidewaysFriction.stiffness = bikeSetting.stiffness / slip;
    }
    Boost(dt);

    // One rpm is 6 degrees a second, so 100 rpm turns the model 12 degrees in a 0.02 second step.
    w.rotation = Mathf::Repeat(w.rotation + dt * col->rpm * 360.0f / 60.0f, 360);
    if (w.wheel) w.wheel->SetLocalRotation(Rot::Euler(w.rotation, 0, 0));

    WheelHit hit;
    // During a wheelie the front counts as off the ground even if its collider still reaches it,
    // so its axle hangs and its dust stops.
    const bool touching = col->GetGroundHit(hit) && (back || Wheelie == 0);
    Transform* axle = w.axle.Get();
    const float travel = bikeWheels.setting.Distance;
    Rigidbody* rb = myRigidbody.Get();
    if (touching) {
        GroundEffects(index, w, hit, dt);
        if (axle && w.wheel) {
            Vector3 p = axle->LocalPosition();
            // d is the height of the wheel's centre over the contact point. With radius 0.3 and d
            // 0.35 the axle drops by 0.05 to put the tyre on the ground, within the suspension
            // travel around its start height.
            const float d = Vec::Dot(w.wheel->Position() - hit.point, transform().Up());
            p.y = Mathf::Clamp(p.y - (d - col->radius), w.startPos.y - travel, w.startPos.y + travel);
            axle->SetLocalPosition(p);
        }
        if (rb) rb->angularDrag = crash ? 0.0f : 10.0f;
        grounded = true;
    } else {
        grounded = false;
        if (GameObject* effect = Particle[static_cast<size_t>(index)].Get()) {
            if (auto* dust = effect->GetComponent<ParticleSystem>()) dust->emissionEnabled = false;
        }
        if (axle)
            axle->SetLocalPosition({axle->LocalPosition().x, w.startPos.y - travel, axle->LocalPosition().z});
        const bool anyGround = (wheels[0].collider && wheels[0].collider->isGrounded) ||
                               (wheels[1].collider && wheels[1].collider->isGrounded);
        // With neither collider on the ground the bike is pushed down so it lands sooner, once in
        // each wheel's pass. The lower angular drag lasts until a wheel touches again.
        if (!anyGround && rb) {
            rb->centerOfMass = {0, 0.2f, 0};
            rb->angularDrag = 1;
            rb->AddForce(Vec::kDown * kAirPush);
        }
    }
}

void BikeControl::GroundEffects(int index, const WheelComponent& w, const WheelHit& hit, float dt) {
    if (!bikeParticles.brakeParticleTemplate || !w.wheel) return;
    Ref<GameObject>& slot = Particle[static_cast<size_t>(index)];
    // The effect is made on the wheel's first contact and then reused, one per wheel.
    if (!slot) {
        GameObject& effect = Engine::Current().Instantiate(*bikeParticles.brakeParticleTemplate,
                                                           w.wheel->Position(), Quaternion{1, 0, 0, 0});
        effect.name = "WheelParticle";
        effect.transform().SetParent(&transform());
        auto& source = effect.AddComponent<AudioSource>();
        source.volume = 0.2f;
        source.maxDistance = 50;
        source.spatialBlend = 1;
        source.dopplerLevel = 5;
        source.rolloffMode = AudioRolloffMode::Custom;
        slot = &effect;
    }
    GameObject& effect = *slot;
    auto* dust = effect.GetComponent<ParticleSystem>();
    auto* source = effect.GetComponent<AudioSource>();
    if (!dust || !source) return;
    const bool sliding = brake || std::fabs(hit.sidewaysSlip) > 0.5f;
    bool loose = false;
    for (const HitGround& ground : bikeSetting.hitGround) {
        if (!hit.collider || !hit.collider->gameObject().CompareTag(ground.tag)) continue;
        loose = ground.grounded;
        if (sliding && speed > 1) {
            // A slide changes the clip at once, while the rolling sound waits until the current
            // clip has ended, so a skid is not cut off.
            source->clip = ground.brakeSound;
        } else if (source->clip != ground.groundSound && !source->isPlaying()) {
            source->clip = ground.groundSound;
        }
        dust->startColor = ground.brakeColor;
    }
    if (loose && speed > 5 && !brake) {
        dust->emissionEnabled = true;
        source->volume = 0.2f;
        if (!source->isPlaying()) source->Play();
    } else if ((!brake && std::fabs(hit.sidewaysSlip) <= 0.6f) || speed <= 1) {
        dust->emissionEnabled = false;
        source->volume = Mathf::Lerp(source->volume, 0, dt * 10);
    } else if (accel < 0 || index == 1) {
        if (!source->isPlaying()) source->Play();
        dust->emissionEnabled = true;
        source->volume = Mathf::Clamp(speed / 60, 0.0f, 0.5f);
    }
}

void BikeControl::Engine(float rpm, int drivenWheels) {
    if (drivenWheels > 1) rpm /= static_cast<float>(drivenWheels);
    const float ratio = bikeSetting.gears[static_cast<size_t>(currentGear)];
    // Smoothed so that a gear change does not make the rpm jump; the absolute value is needed
    // because a reverse ratio is negative.
    motorRPM = 0.95f * motorRPM + 0.05f * std::fabs(rpm * ratio);
    if (motorRPM > kRpmCap) motorRPM = kRpmCut;
    // The table needs at least 22 entries. With a step of 250, an rpm of 3100 would pick entry 12.
    const int index = Mathf::Clamp(static_cast<int>(motorRPM / efficiencyTableStep), 0, 21);
    const float torque = curTorque * ratio * efficiencyTable[static_cast<size_t>(index)];

    for (WheelComponent& w : wheels) {
        WheelCollider* col = w.collider.Get();
        if (!col) continue;
        if (w.drive) {
            // A wheel the brake holds still (rpm and wanted both 0) must not be driven against it.
            if (std::fabs(col->rpm) >= std::fabs(wantedRPM)) {
                col->motorTorque = 0;
            } else if (brake || accel == 0 || (currentGear == 0 && NeutralGear)) {
                col->motorTorque = 0;
            } else if ((speed < bikeSetting.LimitForwardSpeed && currentGear > 0) ||
                       (speed < bikeSetting.LimitBackwardSpeed && currentGear == 0)) {
                // Torque builds up over steps towards ten times the computed value: 50 gives 50,
                // 95, 135.5 and on towards 500. The branches that set zero start it over. The sign
                // comes from the gear ratio, so a negative one pushes backwards.
                col->motorTorque = torque + 0.9f * col->motorTorque;
            } else {
                col->motorTorque = 0;
                col->brakeTorque = 2000;
            }
        }
        const float maxSteer = bikeSetting.maxSteerAngle;
        // Steering shrinks with speed: with maxSteerAngle 30 the front turns the full 30 degrees
        // up to speed 30 and 15 at speed 60. The back wheel's maxSteer is 0, so it stays straight.
        col->steerAngle = steer * w.maxSteer / Mathf::Clamp(speed / maxSteer, 1.0f, maxSteer);
    }
}

void BikeControl::EngineSound() {
    AudioSource* engine = bikeSounds.IdleEngine.Get();
    if (Status() == VehicleStatus::EmptyOff || !engine) return;
    const BikeSetting& s = bikeSetting;
    // Pitch is 0.6 at idle and 1.1 at the upshift rpm, which must differ from idleRPM for the
    // division.
    engine->pitch =
        Mathf::Clamp(0.5f * (motorRPM - s.idleRPM) / (s.shiftUpRPM - s.idleRPM) + 0.6f, 0.0f, 10.0f);
    engine->volume = Mathf::MoveTowards(engine->volume, std::fabs(accel) + 0.5f, 0.01f);
}

void BikeControl::OnCollisionEnter(const Collision& collision) {
    if (collision.collider && collision.collider->gameObject().CompareTag("Water")) {
        Log::Info("Water Collided");
        if (auto* own = gameObject().GetComponent<Collider>()) own->SetEnabled(false);
        if (GameController::Instance) GameController::Instance->GameOver();
        if (Camera* main = Camera::main()) {
            auto* foot = main->gameObject().GetComponent<PlayerCamera>();
            auto* chase = main->gameObject().GetComponent<VehicleCamera>();
            // Only the camera script in use is switched off, the one on foot being looked at
            // first, so the view stops following after the game is over.
            if (foot && foot->IsEnabled()) {
                foot->SetEnabled(false);
            } else if (chase && chase->IsEnabled()) {
                chase->SetEnabled(false);
            }
        }
    }
    AudioSource* bang = bikeSounds.crash.Get();
    // A crash sound already playing is not restarted, so a tumbling bike does not stutter. Its
    // volume uses the raw velocity: 5 units/s gives 0.5, and 10 or more is full.
    if (bang && !bang->isPlaying()) {
        bang->Play();
        if (Rigidbody* rb = myRigidbody.Get())
            bang->volume = Mathf::Clamp(Vec::Magnitude(rb->velocity) / 10, 0.1f, 1.0f);
    }
}

}  // namespace hc
