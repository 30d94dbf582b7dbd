// The per-wheel work of a physics step: brakes and grip, the power boost, the visible wheels and
// their suspension, ground dust and skid effects, motor torque and steering.
#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleSystem.h"
#include "traffic/AIVehicle.h"
#include "traffic/CarDrivetrain.h"
#include "traffic/VehicleControl.h"

namespace hc {

namespace {
// Added for each airborne wheel that has a collider: all four off the ground give 4 x 5000 =
// 20000.
constexpr float kAirborneDownForce = 5000;

// Fades a jet by its emission rate and never stops it. The 0.5 threshold keeps a jet that is
// fading out from being started again.
void VehicleControlJets(const Ref<ParticleSystem>& jet, float rate, float t) {
    if (!jet) return;
    jet->emissionRate = Mathf::Lerp(jet->emissionRate, rate, t);
    if (jet->emissionRate > 0.5f && !jet->isPlaying()) jet->Play();
}
}  // namespace

void VehicleControl::DriftEffect() {
    AudioSource* skid = carSounds.breakSound.Get();
    if (std::abs(steer) > 0.5f && speed > 20) {
        // The playing sound is the latch for the smoke: no new puffs appear until it ends. If the
        // car still slides then, sound and smoke start together again.
        if (skid && skid->isPlaying()) return;
        if (skid) skid->Play();
        if (carParticles.brakeParticlePerfab) {
            Engine& engine = Engine::Current();
            Ref<GameObject>* slots[] = {&Particle2, &Particle3};
            const Ref<Transform> at[] = {BackLeftWheel, BackRightWheel};
            for (int k = 0; k < 2; ++k) {
                if (!at[k]) continue;
                GameObject& smoke =
                    engine.Instantiate(*carParticles.brakeParticlePerfab, at[k]->Position(), kIdentity);
                smoke.transform().SetParent(&transform(), true);
                // Each puff has its own timer, so overwriting the slot below with a newer one does
                // not leave the old one behind.
                engine.Destroy(smoke, 5);
                *slots[k] = smoke;
            }
        }
        Log::Info("SoundPlay");
    } else if (skid && skid->isPlaying()) {
        // Logged on the change only: every physics step would flood the log.
        skid->Stop();
        Log::Info("SoundStop");
    }
}

// Both paths set curTorque, so the boost's torque cannot outlast the boost. `shifmotor` is the
// permission to boost: cleared only when the reserve is found empty, and given back above 20.
void VehicleControl::PowerBoost(float dt) {
    AudioSource* nitro = carSounds.nitro.Get();
    if (shift && currentGear >= 2 && speed > 50 && shifmotor && std::abs(steer) < 0.2f) {
        // A full reserve lasts 100 / 10 = 10 s. Once empty, it takes just over 20 / 5 = 4 s to
        // allow a boost again, even with the button held. Letting go at 10 leaves the permission
        // set, so the boost can resume at once.
        if (powerShift == 0) shifmotor = false;
        powerShift = Mathf::MoveTowards(powerShift, 0, dt * 10);
        if (nitro) {
            nitro->volume = Mathf::Lerp(nitro->volume, 1, dt * 10);
            if (!nitro->isPlaying()) nitro->Play();
        }
        // On the step that drains the reserve the car already falls back to normal torque and the
        // jets begin to fade.
        curTorque = powerShift > 0 ? carSetting.shiftPower : carSetting.carPower;
        const float rate = powerShift > 0 ? 50.0f : 0.0f;
        VehicleControlJets(carParticles.shiftParticle1, rate, dt * 10);
        VehicleControlJets(carParticles.shiftParticle2, rate, dt * 10);
        return;
    }
    if (powerShift > 20) shifmotor = true;
    if (nitro) {
        // Fades from full volume in half a second before stopping, so the sound is not cut off.
        nitro->volume = Mathf::MoveTowards(nitro->volume, 0, dt * 2);
        if (nitro->volume == 0 && nitro->isPlaying()) nitro->Stop();
    }
    powerShift = Mathf::MoveTowards(powerShift, 100, dt * 5);
    curTorque = carSetting.carPower;
    VehicleControlJets(carParticles.shiftParticle1, 0, dt * 10);
    VehicleControlJets(carParticles.shiftParticle2, 0, dt * 10);
}

// Adds this wheel to the running sums `rpm` and `drivenWheels`. `slip`, `w_rotate` and `wantedRPM`
// belong to the whole car, so what one wheel writes here the next one reads, and the order of the
// wheels matters.
void VehicleControl::WheelFirstPass(int i, const StepWheel& parts, float dt, float& rpm, int& drivenWheels) {
    WheelComponent& w = wheels[static_cast<size_t>(i)];
    if (!parts.collider) return;
    WheelCollider& col = *parts.collider;
    const bool back = i >= 2;
    // The contact is the last physics step's: nothing in this one changes it.
    WheelHit hit;
    const bool grounded = col.GetGroundHit(hit);

    if (w.drive) {
        // With the wheels free of the engine or held by the hand brake, the pedal stands in for
        // wheel speed: idleRPM 500 at half throttle adds 250, so the engine still answers the
        // pedal.
        if (Neutral()) {
            rpm += carSetting.idleRPM * accel;
        } else if (brake && (currentGear == 0 || currentGear == 1)) {
            rpm += accel * carSetting.idleRPM;
        } else {
            rpm += col.rpm;
        }
        ++drivenWheels;
    }

    if (!brake && accel >= 0) {
        col.brakeTorque = (accel == 0 || Neutral()) ? 1000.0f : 0.0f;
        // Off the throttle in gear the engine drags a driven wheel that runs ahead of the road
        // (either way round) back to it, so a wheel spun up under power cannot go on pushing the car.
        if (accel == 0 && !Neutral() && w.drive && grounded && hit.forwardSlip * col.rpm > 0)
            col.brakeTorque = carSetting.brakePower;
        const float target = speed <= 0 ? 0.01f : speed <= 100 ? 1.5f : 1 + std::abs(steer);
        // The shared slip is eased once per wheel: four wheels close 1 - 0.98^4, about 7.8%, of
        // the gap in one step. Changing how many wheels reach this line changes how fast grip
        // returns.
        slip = Mathf::Lerp(slip, target, 0.02f);
        w_rotate = w.rotation;
    } else if (accel < 0 || back) {
        if (brake && accel > 0) {
            // At full throttle a slip of 1.5 grows to 1.5 + 3.5 x 0.01 = 1.535 per wheel, so a
            // slide builds up gradually.
            slip = Mathf::Lerp(slip, 5, accel * 0.01f);
        } else {
            slip = Mathf::Lerp(slip, 1, speed > 1 ? 0.002f : 0.02f);
        }
        wantedRPM = 0;
        col.brakeTorque = carSetting.brakePower;
        w.rotation = w_rotate;  // the wheel looks locked
    }

    // Never divide by zero: a fresh car has no slip at all yet.
    const float grip = carSetting.stiffness / std::max(slip + slip2, 1e-4f);
    WheelFrictionCurve fwd = col.forwardFriction;
    fwd.asymptoteValue = 5000;
    fwd.extremumSlip = 2;
    fwd.asymptoteSlip = 20;
    fwd.stiffness = grip;
    col.forwardFriction = fwd;
    WheelFrictionCurve side = col.sidewaysFriction;
    side.stiffness = grip;
    side.extremumSlip = 0.3f + std::abs(steer);
    // Feeds on its own last value, so speed 50 is a tipping point rather than a scale. At 60 it
    // climbs 1, 1.2, 1.44 and on to 3; at 40 it falls 3, 2.4, 1.92 and on to 1.
    side.extremumValue = std::clamp(side.extremumValue * speed / 50, 1.0f, 3.0f);
    col.sidewaysFriction = side;

    if (Transform* model = parts.model) {
        // Revolutions per minute become degrees per second: 60 rpm is 360 degrees a second, or 7.2
        // in a step of 0.02 s. Repeat keeps the angle from growing without end.
        w.rotation = Mathf::Repeat(w.rotation + dt * col.rpm * 360.0f / 60.0f, 360);
        w.rotation2 = Mathf::Lerp(w.rotation2, col.steerAngle, 0.1f);
        // A standing car's wheels keep their pose: no write to move them for drawing.
        const Quaternion pose = Rot::Euler(w.rotation, w.rotation2, 0);
        if (pose != model->LocalRotation()) model->SetLocalRotation(pose);
    }

    if (grounded) {
        // Several wheels may report the same water; EnterWater ignores repeats.
        if (hit.collider && hit.collider->gameObject().CompareTag("Water")) EnterWater(*hit.collider);
        GroundEffects(i, hit, dt);
        WheelModelHeight(i, parts, &hit);
    } else {
        if (ParticleSystem* p = effectParticles_[static_cast<size_t>(i)].Get()) p->emissionEnabled = false;
        WheelModelHeight(i, parts, nullptr);
        myRigidbody->AddForce(Vector3{0, -kAirborneDownForce, 0});
    }
}

void VehicleControl::GroundEffects(int i, const WheelHit& hit, float dt) {
    if (!carParticles.brakeParticlePerfab) return;
    const WheelComponent& w = wheels[static_cast<size_t>(i)];
    const auto k = static_cast<size_t>(i);
    // Made at the wheel's first ground contact and then reused. Sound and particles are cached
    // with it, so the three must be replaced together.
    if (!Particle[k]) {
        if (!w.wheel) return;
        GameObject& o =
            Engine::Current().Instantiate(*carParticles.brakeParticlePerfab, w.wheel->Position(), kIdentity);
        o.name = "WheelParticle";
        o.transform().SetParent(&transform(), true);
        auto& sound = o.AddComponent<AudioSource>();
        sound.playOnAwake = false;
        sound.volume = 0.2f;
        sound.maxDistance = 50;
        sound.spatialBlend = 1;
        sound.dopplerLevel = 5;
        sound.rolloffMode = AudioRolloffMode::Custom;
        Particle[k] = o;
        effectSound_[k] = sound;
        effectParticles_[k] = o.GetComponentInChildren<ParticleSystem>(true);
    }
    AudioSource* source = effectSound_[k].Get();
    ParticleSystem* particles = effectParticles_[k].Get();
    if (!source) return;

    const float sideways = std::abs(hit.sidewaysSlip);
    bool grounded = false;
    const GameObject* touched = hit.collider ? &hit.collider->gameObject() : nullptr;
    // There is no break: if several entries match, the last one decides the dust and the colour.
    for (const HitGround& ground : carSetting.hitGround) {
        if (touched ? !touched->CompareTag(ground.tag) : !ground.tag.empty()) continue;
        grounded = ground.grounded;
        // The brake clip replaces the current one at once, while a ground clip waits until the
        // source is silent.
        if ((brake || sideways > 0.5f) && speed > 1) {
            source->clip = ground.brakeSound;
        } else if (source->clip != ground.groundSound && !source->isPlaying()) {
            source->clip = ground.groundSound;
        }
        if (particles) particles->startColor = ground.brakeColor;
    }

    auto start = [&](float volume) {
        if (particles) {
            particles->emissionEnabled = true;
            if (!particles->isPlaying()) particles->Play();
        }
        source->volume = volume;
        if (!source->isPlaying() && source->clip) source->Play();
    };
    if (grounded && speed > 5 && !brake) {
        start(0.2f);  // dust
    } else if ((brake || sideways > 0.6f) && speed > 1 && (accel < 0 || i >= 2)) {
        start(0.3f);  // skid
    } else if (!(brake || sideways > 0.6f) || speed <= 1) {
        if (particles) particles->emissionEnabled = false;
        source->volume = Mathf::Lerp(source->volume, 0, dt * 10);
    }
}

void VehicleControl::WheelModelHeight(int i, const StepWheel& parts, const WheelHit* hit) {
    const WheelComponent& w = wheels[static_cast<size_t>(i)];
    if (!parts.model || !parts.collider) return;
    Transform& model = *parts.model;
    Vector3 local = model.LocalPosition();
    if (hit) {
        // Height of the wheel's centre above the contact along the car's up, divided by scale to
        // match local units. With radius 0.4 and a height of 0.5 the model is lowered by 0.1 to
        // touch the ground; it never rises above pos_y.
        const float d = glm::dot(model.Position() - hit->point, carUp_) / carScale_;
        local.y = std::clamp(local.y - (d - parts.collider->radius), -10.0f, w.pos_y);
    } else {
        // In the air the wheel hangs at full suspension travel below its start position.
        local.y = w.startPos.y - carWheels.setting.Distance;
    }
    // A write moves the wheel's branch for drawing: only when it changed.
    if (local != model.LocalPosition()) model.SetLocalPosition(local);
}

void VehicleControl::WheelSecondPass(int i, WheelCollider& col, float torque) {
    const WheelComponent& w = wheels[static_cast<size_t>(i)];
    if (w.drive) {
        const bool forwardGear = currentGear > 0;
        // No drive past the speed the engine can turn the wheel at in this gear: spin beyond it is
        // stored energy the tyre would hand to the car after the throttle is let go.
        if (std::abs(col.rpm) > std::abs(wantedRPM) ||
            std::abs(col.rpm * GearRatio()) > CarDrivetrain::kRevLimit) {
            col.motorTorque = 0;
        } else if (brake || accel <= 0 || Neutral()) {
            col.motorTorque = 0;
        } else if ((forwardGear && speed < carSetting.LimitForwardSpeed) ||
                   (!forwardGear && speed < carSetting.LimitBackwardSpeed)) {
            // Keeps 0.9 of the last torque, so a steady 100 grows 100, 190, 271 and levels off
            // near ten times the input. The branches that write 0 also throw this build-up away.
            col.motorTorque = torque + 0.9f * col.motorTorque;
        } else {
            col.motorTorque = 0;
            // Replaces the brake torque the first pass set, so this pass has to run after it.
            col.brakeTorque = 2000;  // the speed limiter
        }
    }
    const float lock = steer * w.maxSteer;
    // On the hand brake or after a hard hit the wheels turn only 2% of the way per step, so the
    // car does not snap round.
    if (brake || slip2 > 2) {
        col.steerAngle = Mathf::Lerp(col.steerAngle, lock, 0.02f);
    } else {
        const float maxAngle = carSetting.maxSteerAngle;
        // Steering narrows with speed: with maxAngle 25, a lock of 25 degrees stays whole up to
        // speed 25 and is 25 / 4 = 6.25 at 100. The two max calls prevent a division by zero and
        // keep the clamp's upper bound from falling below 1.
        col.steerAngle = lock / std::clamp(speed / std::max(maxAngle, 1e-3f), 1.0f, std::max(maxAngle, 1.0f));
    }
}

}  // namespace hc
