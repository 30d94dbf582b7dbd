/*
 * Simulates a four-wheeled car with a gearbox, a torque table and two passes over its wheels per
 * physics step. Awake builds a collider for each wheel model and tunes it; Update handles sound,
 * driving status and manual shifting each frame; FixedUpdate does the driving. A step leaves early
 * for a wrecked, sinking or sleeping parked car, then goes from controls to gearbox, reverse
 * handling and boost, gathers wheel speed in the first pass, turns it into one engine torque and
 * hands that to the second pass. AIVehicle supplies the driving status and receives speed, gear
 * and engine values.
 */
#include "traffic/VehicleControl.h"

#include <algorithm>
#include <cmath>

#include "core/StatusInGame.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "traffic/AIVehicle.h"
#include "traffic/CarDrivetrain.h"
#include "traffic/VehicleControlInput.h"
#include "traffic/WheelSkidmarks.h"

namespace hc {

void VehicleControl::Awake() {
    GameObject& car = gameObject();
    status = car.GetComponent<StatusInGame>();
    AIVScript = car.GetComponent<AIVehicle>();
    myRigidbody = car.GetComponent<Rigidbody>();
    BackLeftWheel = carWheels.wheels.backLeft;
    BackRightWheel = carWheels.wheels.backRight;

    if (AIVScript && carSounds.horn) AIVScript->horn = carSounds.horn;
    if (AIVScript && AIVScript->vehicleStatus == VehicleStatus::EmptyOff) {
        // Marks a car that begins parked; Update clears it and unmutes the sounds once the status
        // leaves EmptyOff.
        carOff = true;
        VehicleControlInput::SetLamps(carLights.brakeLights, false, true);
        VehicleControlInput::SetLamps(carLights.reverseLights, false, true);
    } else {
        carOff = false;
    }
    // ShiftUp and ShiftDown change the neutral flag only for manual gearboxes, so an automatic has
    // to start out of neutral.
    if (carSetting.automaticGear) NeutralGear = false;

    const ConnectWheel& c = carWheels.wheels;
    // The position in this array is the index both wheel passes receive: front pair 0 and 1, back
    // pair 2 and 3. Only the front pair gets a steering angle.
    wheels[0] = SetWheelComponent(c.frontRight, carSetting.maxSteerAngle, c.frontWheelDrive);
    wheels[1] = SetWheelComponent(c.frontLeft, carSetting.maxSteerAngle, c.frontWheelDrive);
    wheels[2] = SetWheelComponent(c.backRight, 0, c.backWheelDrive);
    wheels[3] = SetWheelComponent(c.backLeft, 0, c.backWheelDrive);

    if (carSetting.carSteer) steerCurAngle = carSetting.carSteer->LocalEulerAngles();

    const WheelSetting& s = carWheels.setting;
    for (WheelComponent& w : wheels) {
        if (!w.collider) continue;
        WheelCollider& col = *w.collider;
        col.suspensionDistance = s.Distance;
        JointSpring spring = col.suspensionSpring;
        spring.spring = carSetting.springs;
        spring.damper = carSetting.dampers;
        col.suspensionSpring = spring;
        col.radius = s.Radius;
        col.mass = s.Weight;
        // The curves are copied, changed and written back, so values not set here, such as the
        // sideways extremumSlip, stay as the collider had them.
        WheelFrictionCurve fwd = col.forwardFriction;
        fwd.asymptoteValue = 5000;
        fwd.extremumSlip = 2;
        fwd.asymptoteSlip = 20;
        fwd.stiffness = carSetting.stiffness;
        col.forwardFriction = fwd;
        WheelFrictionCurve side = col.sidewaysFriction;
        side.asymptoteValue = 7500;
        side.asymptoteSlip = 2;
        side.stiffness = carSetting.stiffness;
        col.sidewaysFriction = side;
    }
}

// The collider sits on its own child of the car, not on the wheel model, so turning the model does
// not turn the collider. It takes the model's position but the car's rotation. Without a wheel
// model the result has no collider, which is why later loops test for one.
VehicleControl::WheelComponent VehicleControl::SetWheelComponent(const Ref<Transform>& wheel, float maxSteer,
                                                                 bool drive) {
    WheelComponent result;
    result.wheel = wheel;
    result.maxSteer = maxSteer;
    result.drive = drive;
    if (!wheel) return result;
    Transform& car = transform();
    GameObject& o =
        Engine::Current().CreateGameObject(wheel->gameObject().name.str() + "WheelCollider", &car);
    o.transform().SetPosition(wheel->Position());
    o.transform().SetRotation(car.Rotation());
    result.collider = o.AddComponent<WheelCollider>();
    if (wheelSkidmarks) o.AddComponent<WheelSkidmarks>();
    // Read after the world position is set, so this is the wheel's rest position relative to the
    // car.
    result.startPos = o.transform().LocalPosition();
    result.pos_y = result.startPos.y;
    return result;
}

void VehicleControl::Update() {
    if (!AIVScript) return;
    const VehicleStatus st = AIVScript->vehicleStatus;
    AudioSource* engineSound = carSounds.IdleEngine.Get();
    if (st == VehicleStatus::EmptyOff) {
        if (engineSound) engineSound->mute = true;
        if (carSounds.nitro) carSounds.nitro->mute = true;
    } else if (carOff) {
        if (engineSound) engineSound->mute = false;
        if (carSounds.nitro) carSounds.nitro->mute = false;
        carOff = false;
    }
    // The engine runs while the car is not parked; a parked car's is not even mixed.
    const bool running = st != VehicleStatus::EmptyOff && !wrecked_ && !inWater_;
    if (engineSound && engineSound->IsActiveAndEnabled() && engineSound->isPlaying() != running) {
        running ? engineSound->Play() : engineSound->Stop();
    }
    if (st == VehicleStatus::AI) {
        AIVScript->AIActive = true;
        return;
    }
    AIVScript->AIActive = false;
    if (st != VehicleStatus::Player) return;
    // Reached only for the player's car; speed is passed on in FixedUpdate instead, whatever the
    // status.
    AIVScript->automaticGear = carSetting.automaticGear;
    AIVScript->neutralGear = NeutralGear;
    AIVScript->currentGear = currentGear;
    AIVScript->motorRPM = motorRPM;
    AIVScript->powerShift = powerShift;
    if (!carSetting.automaticGear) {
        if (Input::GetKeyDown(KeyCode::PageUp)) ShiftUp();
        if (Input::GetKeyDown(KeyCode::PageDown)) ShiftDown();
    }
}

void VehicleControl::ShiftUp() {
    const float now = Time::timeSinceLevelLoad();
    if (now < shiftDelay || currentGear >= static_cast<int>(carSetting.gears.size()) - 1) return;
    if (!carSetting.automaticGear && currentGear == 0) {
        // Reverse, then neutral, then first.
        if (!NeutralGear) {
            NeutralGear = true;
        } else {
            NeutralGear = false;
            currentGear = 1;
        }
    } else {
        ++currentGear;
    }
    // Both shift methods test this time: an upshift blocks further shifts for 1 second, a
    // downshift for only 0.1.
    shiftDelay = now + 1.0f;
}

void VehicleControl::ShiftDown() {
    const float now = Time::timeSinceLevelLoad();
    if (now < shiftDelay || (currentGear <= 0 && !NeutralGear)) return;
    if (!carSetting.automaticGear) {
        // Neutral is gear 0 with the flag set. Going down from first sets the flag, and the next
        // press clears it, which is reverse.
        if (currentGear == 0) {
            NeutralGear = false;
        } else if (currentGear == 1) {
            if (!NeutralGear) {
                currentGear = 0;
                NeutralGear = true;
            }
        } else {
            --currentGear;
        }
    } else {
        --currentGear;
    }
    shiftDelay = now + 0.1f;
}

// Entry 0 is reverse. An empty gear list gives 0, and with it zero engine torque.
float VehicleControl::GearRatio() const {
    const auto& g = carSetting.gears;
    if (g.empty()) return 0;
    return g[static_cast<size_t>(std::clamp(currentGear, 0, static_cast<int>(g.size()) - 1))];
}

void VehicleControl::FixedUpdate() {
    if (!AIVScript || !myRigidbody) return;
    const float dt = Time::deltaTime();
    if (AIVScript->vehicleStatus == VehicleStatus::Player) DriftEffect();
    if (status && status->hp <= 0) {
        Wrecked();
        return;
    }
    if (inWater_) {
        Sinking();
        return;
    }
    // A parked car at rest has nothing to do: its brakes hold and its wheels stand still.
    if (AIVScript->vehicleStatus == VehicleStatus::EmptyOff && myRigidbody->IsSleeping()) {
        speed = 0;
        AIVScript->vehicleSpeed = 0;
        return;
    }

    speed = 2.7f * glm::length(myRigidbody->velocity);
    AIVScript->vehicleSpeed = speed;
    // Falling from 90 to 60 within one step sets slip to 90 / 15 = 6.
    if (speed < lastSpeed - 10 && slip < 10) slip = lastSpeed / 15;  // a sudden stop loosens the grip
    lastSpeed = speed;
    if (slip2 != 0) slip2 = Mathf::MoveTowards(slip2, 0, 0.1f);
    myRigidbody->centerOfMass = carSetting.shiftCentre;

    ReadControls();
    const bool anyDriven = carWheels.wheels.frontWheelDrive || carWheels.wheels.backWheelDrive;
    // ReadControls skips only the player's car, so the throttle is cleared here for every status
    // before gearbox, lights and torque use it.
    if (!anyDriven) accel = 0;
    ShowSteer();
    // Needs the pedal's own sign, so it runs before the flip below. After the flip, holding
    // reverse would read as accel > 0 in gear 0 and shift up to first.
    if (carSetting.automaticGear) AutomaticGearbox();

    if (speed < 1) Backward = true;
    if (currentGear == 0 && Backward) {
        // A reverse ratio of -10 puts the limit at 100. At or above it Backward is dropped, and
        // the flip stays off until speed falls below 1 again.
        if (speed < GearRatio() * -10) {
            accel = -accel;  // in reverse the throttle pedal drives backwards
        } else {
            Backward = false;
        }
    }
    // Comes after the flip, so a negative pedal used for backing up, now positive, does not light
    // the brake lamps.
    if (AIVScript->vehicleStatus != VehicleStatus::EmptyOff) UpdateLights();
    // Settles at 5500 x accel: at full throttle from 0 it goes 550, then 1045.
    wantedRPM = 5500 * accel * 0.1f + 0.9f * wantedRPM;

    PowerBoost(dt);
    const Transform& car = transform();
    carUp_ = car.Up();
    const float scale = car.LossyScale().x;
    carScale_ = scale != 0 ? scale : 1.0f;
    // The wheels' parts are looked up side by side, once a step: their handles lie apart in memory,
    // and one after the other between the wheels' work they were each a wait of their own.
    std::array<StepWheel, 4> parts;
    for (size_t i = 0; i < 4; ++i) parts[i] = {wheels[i].collider.Get(), wheels[i].wheel.Get()};
    float rpm = 0;
    int driven = 0;
    for (int i = 0; i < 4; ++i) WheelFirstPass(i, parts[static_cast<size_t>(i)], dt, rpm, driven);

    // The average must be complete before the engine speed is computed, hence two passes. Two
    // driven wheels summing to 800 give 400; with ratio 9 and the engine at 1000, the next speed
    // is 950 + 180 = 1130.
    if (driven > 1) rpm /= static_cast<float>(driven);
    motorRPM = CarDrivetrain::NextMotorRPM(motorRPM, rpm, GearRatio());
    const float torque =
        CarDrivetrain::EngineTorque(curTorque, GearRatio(), motorRPM, efficiencyTable, efficiencyTableStep);
    for (int i = 0; i < 4; ++i) {
        if (WheelCollider* col = parts[static_cast<size_t>(i)].collider) WheelSecondPass(i, *col, torque);
    }
    EngineSound();
}

// FixedUpdate calls this each step once hp is gone, but the work is done once. The flag also stops
// Update from restarting the engine sound.
void VehicleControl::Wrecked() {
    if (wrecked_) return;
    wrecked_ = true;
    // A wreck is not driven: the last step's torque must not carry it on, and its engine is dead.
    for (WheelComponent& w : wheels) {
        if (!w.collider) continue;
        w.collider->motorTorque = 0;
        w.collider->brakeTorque = carSetting.brakePower;
    }
    if (carSounds.IdleEngine) carSounds.IdleEngine->Stop();
    if (carSounds.nitro) carSounds.nitro->Stop();
}

void VehicleControl::ReadControls() {
    // This local hides the member of the same name, which holds the car's StatusInGame.
    const VehicleStatus status = AIVScript->vehicleStatus;
    // A car that drives no wheel takes nothing from the player.
    const bool anyDriven = carWheels.wheels.frontWheelDrive || carWheels.wheels.backWheelDrive;
    if (status == VehicleStatus::Player && !anyDriven) return;
    VehicleControlInput::PlayerKeys keys;
    keys.logHardTouch = true;
    VehicleControlInput::Read(status, AIVScript.Get(), keys, {steer, accel, brake, shift});
}

// Changing between first and reverse needs a speed below 5. The other gears follow engine speed,
// and the gap between shiftDownRPM and shiftUpRPM keeps the box from hunting between two gears.
// Low engine speed alone stops at first, because that branch needs gear 2 or higher.
void VehicleControl::AutomaticGearbox() {
    if (currentGear == 1 && accel < 0) {
        if (speed < 5) ShiftDown();
    } else if (currentGear == 0 && accel > 0) {
        if (speed < 5) ShiftUp();
    } else if (motorRPM > carSetting.shiftUpRPM && accel > 0 && speed > 10 && !brake) {
        ShiftUp();
    } else if (motorRPM < carSetting.shiftDownRPM && currentGear >= 2) {
        ShiftDown();
    }
}

void VehicleControl::UpdateLights() {
    // The brake lamps also light at a standstill, while the reverse lamps wait for the car to
    // move.
    brakeLamps_.Set(carLights.brakeLights, brake || accel < 0 || speed < 1);
    reverseLamps_.Set(carLights.reverseLights, speed > 2 && currentGear == 0);
}

void VehicleControl::ShowSteer() {
    Transform* model = carSetting.carSteer.Get();
    if (!model) return;
    // Held steering keeps the pose: no trigonometry, and no write to move the model for drawing.
    const Vector3 euler = steerCurAngle + Vector3{0, 0, steer * -120};
    // steerPosed_ forces the first computation, when steerEuler_ holds no pose yet. A steer of 0.5
    // turns the model -60 degrees about z from its rest angles.
    if (!steerPosed_ || euler != steerEuler_) {
        steerEuler_ = euler;
        steerPose_ = Rot::Euler(euler);
        steerPosed_ = true;
    }
    if (model->LocalRotation() != steerPose_) model->SetLocalRotation(steerPose_);
}

// With the throttle closed the volume heads for 0.5. It moves 0.01 per physics step, so rising
// from there to 1 takes about 50 steps.
void VehicleControl::EngineSound() {
    if (AIVScript->vehicleStatus == VehicleStatus::EmptyOff || !carSounds.IdleEngine) return;
    AudioSource& engine = *carSounds.IdleEngine;
    engine.pitch = CarDrivetrain::EnginePitch(motorRPM, carSetting.idleRPM, carSetting.shiftUpRPM);
    // Louder with the throttle; a source's volume ends at 1.
    engine.volume = Mathf::MoveTowards(engine.volume, std::min(std::abs(accel) + 0.5f, 1.0f), 0.01f);
}

}  // namespace hc
