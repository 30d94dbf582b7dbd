/*
 * Drives a real car through pedals, keyboard or the traffic driver's fields and checks what comes
 * out: gears, wheel torques, lamps, sounds, particles and motion. Each test adds its car, which
 * settles for a second, then sets controls and steps the engine, because the car reacts only as
 * frames run. Controls stay as set until a test changes them, so a pedal pressed early is often
 * still down at the last check. The car's own speed field reads 2.7 times the body's units per
 * second, and limits compared with it use that scale.
 */
#include <algorithm>
#include <cmath>

#include "VehicleControlFixture.h"
#include "core/StatusInGame.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputService.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace hc::testing {

class VehicleControlTest : public VehicleControlFixture {};

namespace {
// Whether any lamp is lit; each lamp's lens must glow exactly while its light is on.
bool AnyLit(const std::vector<Ref<Light>>& lamps) {
    for (const Ref<Light>& l : lamps) {
        // A missing lamp or a lamp without a renderer gives a null lens, which fails the check
        // below without being dereferenced.
        const MeshRenderer* lens = l ? l->gameObject().GetComponent<MeshRenderer>() : nullptr;
        EXPECT_TRUE(lens && lens->IsEnabled() == l->IsEnabled()) << "a lens out of step with its lamp";
    }
    // The search stops at the first lit lamp, so the lens check needs its own loop to cover the
    // whole list.
    return std::any_of(lamps.begin(), lamps.end(), [](const Ref<Light>& l) { return l && l->IsEnabled(); });
}
}  // namespace

TEST_F(VehicleControlTest, AcceleratesThroughTheGearsThenBrakesToAStopAndReverses) {
    VehicleControl& car = AddCar();
    ASSERT_EQ(car.wheels.size(), 4u);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(car.wheels[static_cast<size_t>(i)].collider);
    EXPECT_TRUE(AnyLit(car.carLights.brakeLights));  // standing: brake lamps on

    GameControl::accelFwd = 1;
    Step();
    EXPECT_EQ(car.currentGear, 1);  // out of reverse at once from standstill
    // Peaks are kept over the 600 steps (12 s), since the engine speed drops at each shift up and
    // the last value alone would hide an overshoot.
    float maxRPM = 0;
    int topGear = 0;
    for (int i = 0; i < 600; ++i) {
        Step();
        maxRPM = std::max(maxRPM, car.motorRPM);
        topGear = std::max(topGear, car.currentGear);
    }
    EXPECT_GT(UnitsPerSecond(car), 20);
    EXPECT_GE(topGear, 3);
    EXPECT_LE(maxRPM, 5500);
    EXPECT_GT(car.transform().Up().y, 0.98f);
    // Straight ahead: less than a metre aside per hundred.
    EXPECT_LT(std::abs(car.transform().Position().x), 0.01f * car.transform().Position().z);
    EXPECT_FALSE(AnyLit(car.carLights.brakeLights));
    // At 20 units/s the field reads about 54.
    EXPECT_NEAR(car.speed, 2.7f * UnitsPerSecond(car), 0.5f);

    GameControl::accelFwd = 0;
    // The back pedal is negative: -1 is fully pressed.
    GameControl::accelBack = -1;
    const float from = car.transform().Position().z;
    const float v0 = UnitsPerSecond(car);
    Step(2);
    EXPECT_TRUE(AnyLit(car.carLights.brakeLights));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Wheel(car, i).brakeTorque, car.carSetting.brakePower);
    // The speed is signed, so this also ends if the car is already rolling backwards. Until
    // returns the full 15 on a timeout, which is what the check on the time taken catches.
    const float took = Until([&] { return ForwardSpeed(car) < 0.3f; }, 15);
    const float distance = car.transform().Position().z - from;
    EXPECT_LT(took, 15);
    // Some slide, but far from rolling on: well under the distance the car covers in 4 s at v0.
    EXPECT_LT(distance, v0 * 4) << "from " << v0 << " units/s";
    EXPECT_GT(car.transform().Up().y, 0.98f);

    // Still holding the pedal back: reverse once stopped, then backwards with the reverse lamps on.
    Seconds(3);
    EXPECT_EQ(car.currentGear, 0);
    EXPECT_LT(ForwardSpeed(car), -1);
    EXPECT_TRUE(AnyLit(car.carLights.reverseLights));
}

// Gear 0 stands for both reverse and neutral, and NeutralGear tells them apart. A shift up blocks
// the next shift for 1 s, a shift down for a much shorter time.
TEST_F(VehicleControlTest, ManualGearboxStepsThroughReverseNeutralAndFirstWithShiftDelays) {
    VehicleControl& car = AddCar();
    // The box is made manual only after the car has settled, and gear, neutral flag and delay are
    // then set by hand so that the table starts from a known state: reverse, free to shift.
    car.carSetting.automaticGear = false;
    car.currentGear = 0;
    car.NeutralGear = false;
    car.shiftDelay = 0;
    struct Case {
        bool up;
        float waitBefore;
        int gear;
        bool neutral;
    };
    // The rows run in order on one car, each starting from the gear the row before left. The wait
    // depends on the previous shift: 1.05 s after a shift up, even when the next goes down, and
    // 0.15 s after a shift down.
    const Case cases[] = {
        {true, 0, 0, true},       // reverse -> neutral
        {true, 0, 0, true},       // too soon: 1 s after a shift up
        {true, 1.05f, 1, false},  // neutral -> first
        {true, 1.05f, 2, false},  {false, 1.05f, 1, false}, {false, 0.15f, 0, true},  // first -> neutral
        {false, 0.15f, 0, false},                                                     // neutral -> reverse
        {false, 0.15f, 0, false},                                                     // nothing below reverse
    };
    for (const Case& c : cases) {
        Seconds(c.waitBefore);
        c.up ? car.ShiftUp() : car.ShiftDown();
        EXPECT_EQ(car.currentGear, c.gear);
        EXPECT_EQ(car.NeutralGear, c.neutral);
    }
}

// One step of throttle puts the car into first while it is still almost standing, so it is the
// delay and not its speed that keeps it out of reverse. The checks fall at 0.5 s and 1.1 s after
// that shift, on either side of the 1 s delay.
TEST_F(VehicleControlTest, AutomaticReverseWaitsForTheShiftDelay) {
    VehicleControl& car = AddCar();
    ASSERT_EQ(car.currentGear, 0);
    GameControl::accelFwd = 1;
    Step();
    ASSERT_EQ(car.currentGear, 1);
    GameControl::accelFwd = 0;
    GameControl::accelBack = -1;
    Seconds(0.5f);
    EXPECT_EQ(car.currentGear, 1);  // the shift up was less than 1 s ago
    Seconds(0.6f);
    EXPECT_EQ(car.currentGear, 0);
}

TEST_F(VehicleControlTest, EngineSpeedIsCutBackAtTheLimiterAndSetsTheEngineNote) {
    VehicleControl& car = AddCar();
    // Held in first: the engine runs up to its limit and is cut back there.
    car.carSetting.automaticGear = false;
    car.NeutralGear = false;
    car.currentGear = 1;
    GameControl::accelFwd = 1;
    float highest = 0;
    for (int i = 0; i < 600; ++i) {
        Step();
        highest = std::max(highest, car.motorRPM);
        ASSERT_LE(car.motorRPM, 5500) << "step " << i;
    }
    // Shows that the engine really came near the limit; a weak engine would pass the upper bound
    // without ever being cut back.
    EXPECT_GT(highest, 5000);
    const AudioSource& engineSound = *car.carSounds.IdleEngine;
    // The note rises with engine speed: 0.6 at 500 rpm, 1.1 at 2500 and 1.85 at 5500, so the upper
    // clamp is not reached here.
    const float expected = std::clamp(0.5f * (car.motorRPM - 500) / 2000 + 0.6f, 0.0f, 10.0f);
    EXPECT_NEAR(engineSound.pitch, expected, 1e-3f);
    EXPECT_NEAR(engineSound.volume, 1.0f, 1e-3f);  // full throttle, full volume
}

// The limit is on the scale of the speed field: 30 is about 11 units/s. At or above it the driven
// wheels lose their motor torque and are braked with 2000.
TEST_F(VehicleControlTest, ForwardSpeedLimiterBrakesTheDrivenWheels) {
    VehicleControl& car = AddCar();
    car.carSetting.LimitForwardSpeed = 30;
    GameControl::accelFwd = 1;
    // Remembers whether the limiter was seen at work at least once; it need not act in every step
    // above the limit.
    bool limited = false;
    float fastest = 0;
    for (int i = 0; i < 500; ++i) {
        Step();
        fastest = std::max(fastest, car.speed);
        if (car.speed >= 30)
            limited = limited || (Wheel(car, 2).brakeTorque == 2000 && Wheel(car, 2).motorTorque == 0);
    }
    EXPECT_TRUE(limited);
    EXPECT_LT(fastest, 45);  // the motor's torque takes a moment to die away
    // With the throttle still down, the speed must hover between 27 and 33 for 5 s, not just touch
    // the limit once.
    for (int i = 0; i < 20; ++i) {
        Seconds(0.25f);
        EXPECT_NEAR(car.speed, 30, 3);
    }
}

TEST_F(VehicleControlTest, PowerBoostDrainsAndRefillsItsReserveAndRaisesTorque) {
    VehicleControl& car = AddCar();
    GameControl::accelFwd = 1;
    // The boost is tried at speed and in a forward gear of 2 or more; 60 on the speed field is
    // about 22 units/s.
    Until([&] { return car.speed > 60 && car.currentGear >= 2; }, 30);
    ASSERT_GT(car.speed, 60);
    ASSERT_TRUE(car.shifmotor);
    GameControl::shift = true;
    Step();
    EXPECT_EQ(car.curTorque, car.carSetting.shiftPower);
    // Read after the first boosted step, so the whole second that follows is spent draining, at 10
    // a second.
    const float before = car.powerShift;
    Seconds(1);
    EXPECT_NEAR(car.powerShift, before - 10, 0.5f);
    EXPECT_GT(car.carParticles.shiftParticle1->emissionRate, 30);
    EXPECT_TRUE(car.carSounds.nitro->isPlaying());

    GameControl::shift = false;
    Step();
    EXPECT_EQ(car.curTorque, car.carSetting.carPower);
    // Read one step after the release, so the second measured is all refill, at 5 a second: half
    // as fast as it drains.
    const float low = car.powerShift;
    Seconds(1);
    EXPECT_NEAR(car.powerShift, low + 5, 0.5f);
    EXPECT_LT(car.carParticles.shiftParticle1->emissionRate, 1);

    // An empty reserve ends the boost until it refilled past 20.
    car.powerShift = 0;
    GameControl::shift = true;
    Step();
    EXPECT_FALSE(car.shifmotor);
    EXPECT_EQ(car.curTorque, car.carSetting.carPower);
    GameControl::shift = false;
    // Refilling from 0 at 5 a second gives 20.5 after 4.1 s, just past the 20 at which the boost
    // becomes available again.
    Seconds(4.1f);
    EXPECT_TRUE(car.shifmotor);
}

// The throttle stays down throughout, so the zero motor torque on all four wheels comes from the
// hand brake. The front wheels stay unbraked and can still steer.
TEST_F(VehicleControlTest, HandBrakeWithThrottleLocksOnlyTheBackWheels) {
    VehicleControl& car = AddCar();
    GameControl::accelFwd = 1;
    Seconds(3);
    GameControl::brake = true;
    Step(2);
    EXPECT_EQ(Wheel(car, 2).brakeTorque, car.carSetting.brakePower);
    EXPECT_EQ(Wheel(car, 3).brakeTorque, car.carSetting.brakePower);
    EXPECT_EQ(Wheel(car, 0).brakeTorque, 0);
    EXPECT_EQ(Wheel(car, 1).brakeTorque, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Wheel(car, i).motorTorque, 0);
    EXPECT_TRUE(AnyLit(car.carLights.brakeLights));
}

TEST_F(VehicleControlTest, ParkedCarStaysDarkAndSilentAndIgnoresThePedals) {
    VehicleControl& car = AddCar({0, 0.3f, 0}, 0, VehicleStatus::EmptyOff);
    GameControl::accelFwd = 1;
    Seconds(4);
    EXPECT_LT(UnitsPerSecond(car), 0.1f);
    // The body has to fall asleep, not just stand still, so the start below also shows that a
    // sleeping car is woken.
    EXPECT_TRUE(Body(car).IsSleeping());
    EXPECT_FALSE(AnyLit(car.carLights.brakeLights));
    EXPECT_FALSE(AnyLit(car.carLights.reverseLights));
    EXPECT_TRUE(car.carSounds.IdleEngine->mute);
    EXPECT_FALSE(car.carSounds.IdleEngine->isPlaying());
    EXPECT_FALSE(car.gameObject().GetComponent<AIVehicle>()->AIActive);

    // Started by a driver, it comes to life.
    car.gameObject().GetComponent<AIVehicle>()->vehicleStatus = VehicleStatus::Player;
    // The throttle has been held since before the start, so the car moves off without a new press.
    Seconds(1);
    EXPECT_FALSE(car.carSounds.IdleEngine->mute);
    EXPECT_TRUE(car.carSounds.IdleEngine->isPlaying());
    EXPECT_GT(UnitsPerSecond(car), 1);
}

// The car takes its controls from the fields of its AIVehicle, but only in AI status. The speed
// flows the other way, from the car into vehicleSpeed.
TEST_F(VehicleControlTest, AiStatusTakesTheTrafficDriversControls) {
    VehicleControl& car = AddCar({0, 0.3f, 0}, 0, VehicleStatus::EmptyOn);
    AIVehicle& ai = *car.gameObject().GetComponent<AIVehicle>();
    GameControl::accelFwd = 1;  // not the player's car: the pedals do nothing
    Seconds(1);
    EXPECT_EQ(car.accel, 0);
    EXPECT_LT(UnitsPerSecond(car), 0.1f);
    ai.vehicleStatus = VehicleStatus::AI;
    ai.AIAccel = 0.8f;
    ai.AISteer = 0.3f;
    // The traffic driver would overwrite these each frame; steer it from here instead.
    ai.SetEnabled(false);
    Step();
    EXPECT_TRUE(ai.AIActive);
    EXPECT_FLOAT_EQ(car.accel, 0.8f);
    EXPECT_FLOAT_EQ(car.steer, 0.3f);
    Seconds(2);
    // The driver component is disabled, yet its speed keeps up with the car. The bound of 5 is on
    // the speed field's scale, under 2 units/s.
    EXPECT_GT(ai.vehicleSpeed, 5);
    EXPECT_NEAR(ai.vehicleSpeed, car.speed, 1e-4f);
}

TEST_F(VehicleControlTest, TheSteeringWheelModelFollowsTheSteerAndHoldsIt) {
    VehicleControl& car = AddCar({0, 0.3f, 0}, 0, VehicleStatus::AI);
    AIVehicle& ai = *car.gameObject().GetComponent<AIVehicle>();
    ai.SetEnabled(false);
    ASSERT_TRUE(car.carSetting.carSteer);
    const Transform& wheel = *car.carSetting.carSteer;
    auto shows = [&](float steer) {
        // The model turns about its own z from its rest angle, 120 degrees at full steer and
        // against the sign: 0.3 gives -36 degrees, -0.5 gives 60.
        const Quaternion want = Rot::Euler(car.steerCurAngle + Vector3{0, 0, steer * -120});
        // A quaternion and its negative are the same rotation, hence the absolute value. The bound
        // allows about half a degree of error.
        return std::abs(glm::dot(wheel.LocalRotation(), want)) > 0.99999f;
    };
    // Held, changed, then back to a steer shown before.
    for (const float steer : {0.3f, 0.3f, -0.5f, 0.3f, 0.0f}) {
        ai.AISteer = steer;
        Step(3);
        EXPECT_TRUE(shows(steer)) << steer;
    }
}

TEST_F(VehicleControlTest, CrashLoosensTheOtherCarsGripForAWhile) {
    // Turned by 90 degrees, this car stands broadside across the path of the one that will drive
    // into it.
    VehicleControl& parked = AddCar({0, 0.3f, 20}, 90, VehicleStatus::EmptyOn, "Parked");
    VehicleControl& car = AddCar({0, 0.3f, 0}, 0, VehicleStatus::Player);
    GameControl::accelFwd = 1;
    const float took = Until([&] { return parked.slip2 > 0; }, 10);
    ASSERT_LT(took, 10);
    EXPECT_GT(parked.slip2, 2);
    EXPECT_LE(parked.slip2, 10);
    GameControl::accelFwd = 0;
    // Backing off separates the cars; while they touch, a new contact could raise the slip again
    // and spoil the count.
    GameControl::accelBack = -1;
    // Once apart, it decays by 0.1 a physics step.
    Until([&] { return glm::distance(car.transform().Position(), parked.transform().Position()) > 8; }, 10);
    const float s = parked.slip2;
    Step(5);
    // Five steps take off 0.5, so 3 becomes 2.5, and the value stops at zero.
    EXPECT_NEAR(parked.slip2, std::max(0.0f, s - 0.5f), 1e-3f);
}

// Two cars enter the same water in turn. The one without the player sinks by itself and leaves the
// surface solid; the player's car switches the surface off and loses its controls.
TEST_F(VehicleControlTest, WaterEndsThePlayersDriveAndSinksOtherCarsAlone) {
    GameObject& water = engine.CreateGameObject("Harbour");
    water.tag = "Water";
    water.transform().SetPosition({0, -0.5f, 60});
    auto& surface = water.AddComponent<BoxCollider>();
    // The top lies at y = 0.1, slightly above the street, so a car driving along z meets the box
    // at z = 40.
    surface.size = {40, 1.2f, 40};
    CaptureSink log;

    VehicleControl& rolling = AddCar({-10, 0.3f, 33}, 0, VehicleStatus::EmptyOn, "Rolling");
    // This car has no driver input, so it is pushed: at 15 units/s it covers the 7 units to the
    // water in about half a second.
    Body(rolling).velocity = {0, 0, 15};
    Until([&] { return rolling.InWater(); }, 6);
    ASSERT_TRUE(rolling.InWater());
    EXPECT_TRUE(surface.IsEnabled());  // the harbour stays solid for everyone else
    Seconds(4);
    // The street's box ends at y = -1, so at -3 the car has sunk right through it.
    EXPECT_LT(rolling.transform().Position().y, -3);
    EXPECT_TRUE(Body(rolling).isKinematic);  // at rest under the water, not falling for ever

    VehicleControl& car = AddCar({10, 0.3f, 0}, 0, VehicleStatus::Player);
    GameControl::accelFwd = 1;
    Until([&] { return car.InWater(); }, 10);
    ASSERT_TRUE(car.InWater());
    EXPECT_FALSE(surface.IsEnabled());
    // One message for each of the two cars, however many steps the contact lasts.
    EXPECT_EQ(std::count_if(log.Entries().begin(), log.Entries().end(),
                            [](const LogEntry& e) { return e.text == "Water Collided"; }),
              2);
    Seconds(1);
    // The pedal is still down, so the zero shows that the car no longer listens to it.
    EXPECT_EQ(car.accel, 0);
}

TEST_F(VehicleControlTest, TyresSmokeAndSquealInASlideAndThrowUpDustOnGrass) {
    GameObject& lawn = engine.CreateGameObject("Lawn");
    lawn.tag = "grass";
    // The lawn's top is at y = 0.01, a hair above the street, so the wheels find grass first. It
    // runs from z = 100 to 200.
    lawn.transform().SetPosition({0, -0.49f, 150});
    lawn.AddComponent<BoxCollider>().size = {40, 1, 100};
    VehicleControl& car = AddCar();
    const VehicleControl::HitGround* street = &car.carSetting.hitGround[0];
    const VehicleControl::HitGround* grass = &car.carSetting.hitGround[1];
    ASSERT_EQ(street->tag, "street");
    ASSERT_EQ(grass->tag, "grass");
    // A fatal assertion cannot be used in a function that returns a value, so a missing effect is
    // reported here and the first loop checks for null itself.
    auto effect = [&](int i) {
        GameObject* o = car.Particle[static_cast<size_t>(i)].Get();
        EXPECT_TRUE(o) << i;
        return o;
    };

    // Rolling straight on the street: one effect per wheel, quiet and clear.
    GameControl::accelFwd = 1;
    Seconds(1.5f);
    for (int i = 0; i < 4; ++i) {
        GameObject* o = effect(i);
        if (!o) return;
        EXPECT_EQ(o->name.str(), "WheelParticle");
        EXPECT_FALSE(o->GetComponentInChildren<ParticleSystem>()->emissionEnabled);
    }
    // Hand brake in a turn: the back wheels smoke and squeal.
    GameControl::brake = true;
    GameControl::steerAmount = 1;
    Seconds(0.5f);
    // Only the back pair is checked, since the hand brake locks those wheels.
    for (int i : {2, 3}) {
        const AudioSource& sound = *effect(i)->GetComponent<AudioSource>();
        EXPECT_EQ(sound.clip, street->brakeSound);
        EXPECT_FLOAT_EQ(sound.volume, 0.3f);
        EXPECT_TRUE(effect(i)->GetComponentInChildren<ParticleSystem>()->emissionEnabled);
    }

    // Straight on across the grass, no brake: dust from every wheel, in the grass's colour.
    GameControl::brake = false;
    GameControl::steerAmount = 0;
    // The car is put 10 units inside the lawn with a straight velocity and no spin, so the dust
    // comes from the ground and not from the earlier slide.
    car.transform().SetPositionAndRotation({0, 0.3f, 110}, kIdentity);
    Body(car).velocity = {0, 0, 8};
    Body(car).angularVelocity = {0, 0, 0};
    Seconds(1);
    for (int i = 0; i < 4; ++i) {
        const ParticleSystem& dust = *effect(i)->GetComponentInChildren<ParticleSystem>();
        EXPECT_TRUE(dust.emissionEnabled) << i;
        EXPECT_EQ(dust.startColor, grass->brakeColor);
        EXPECT_FLOAT_EQ(effect(i)->GetComponent<AudioSource>()->volume, 0.2f);
    }
}

TEST_F(VehicleControlTest, WreckRollsToAStopWithItsEngineDead) {
    VehicleControl& car = AddCar();
    GameControl::accelFwd = 1;
    Seconds(2);
    ASSERT_GT(UnitsPerSecond(car), 10);
    // The throttle stays pressed, so the wreck has to ignore it: motor torque is zero and the car
    // rolls out.
    car.status->hp = 0;
    Seconds(4);
    EXPECT_LT(UnitsPerSecond(car), 0.5f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Wheel(car, i).motorTorque, 0);
    EXPECT_FALSE(car.carSounds.IdleEngine->isPlaying());
}

TEST_F(VehicleControlTest, KeyboardDrivesAndPageKeysShiftAManualBox) {
    // The keyboard replaces the fixture's touch pedals, so both the input service and the control
    // mode are set before the car is added.
    InputService& input = engine.AddService<InputService>();
    pedals->controlMode = ControlMode::simple;
    VehicleControl& car = AddCar();
    car.carSetting.automaticGear = false;
    car.currentGear = 0;
    car.NeutralGear = true;
    car.shiftDelay = 0;
    input.TapKey(KeyCode::PageUp);
    Step(2);
    EXPECT_EQ(car.currentGear, 1);  // neutral -> first
    EXPECT_FALSE(car.NeutralGear);
    // The override stays in force to the end, so the later shifts happen under throttle.
    input.SetAxisOverride("Vertical", 1);
    Seconds(2);
    EXPECT_GT(ForwardSpeed(car), 5);
    EXPECT_EQ(car.currentGear, 1);  // a manual box stays where it was put
    input.TapKey(KeyCode::PageDown);
    Step(2);
    EXPECT_EQ(car.currentGear, 0);  // first -> neutral
    EXPECT_TRUE(car.NeutralGear);
    // A shift down blocks the box only briefly, so 0.2 s is enough before shifting up again.
    Seconds(0.2f);
    input.TapKey(KeyCode::PageUp);
    Step(2);
    EXPECT_EQ(car.currentGear, 1);
    input.TapKey(KeyCode::PageUp);
    Step(2);
    EXPECT_EQ(car.currentGear, 1);  // too soon after the last shift up
    // Together with the steps already run, this takes the time since the last successful shift up
    // past 1 s.
    Seconds(1);
    input.TapKey(KeyCode::PageUp);
    Step(2);
    EXPECT_EQ(car.currentGear, 2);
}

}  // namespace hc::testing
