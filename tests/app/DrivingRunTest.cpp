// Getting in and driving in the real game, headless: a car with its driver and a bike with its
// rider are taken at their door handle, driven up a straight street of the city to 20 units/s,
// braked to a stop and turned at a junction without rolling over, and left again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "GameBinary.h"

namespace hc::test {
namespace {

using nlohmann::json;

constexpr double kDriveFrame = 1.0 / 60;
// A north-south side street of the city (kerbs 3 units either side); it crosses an east-west
// street at z 10 and at z 70.
constexpr double kDriveStreetX = -30;
constexpr double kDriveRequestAt = 2.0;

struct DriveRide {
    std::string model;
    double startZ;             // where the vehicle is spawned, facing north
    double fullThrottle;       // seconds of full throttle from a standstill
    double brakeHold;          // S is let go as the vehicle comes to a stop, before it backs up
    double regain;             // seconds of throttle after the stop, into the junction ahead
    double coast;              // then rolling on before steering into it
    bool throttleInTurn;       // an engine off the throttle brakes the vehicle, so it keeps some
    double handleX, handleDz;  // where the player is put, beside the door handle
    double pinnedUntil;        // the spawned vehicle is held where it is while the player gets in
    double throttleAt;         // seated by then
};

// Each stops a few units short of a junction and turns right into it from there.
const DriveRide kDriveCar{"Sedan Red Driven", -44, 1.8, 1.5, 0.3, 0.6, true, kDriveStreetX - 1.9, 0.3, 8, 8};
const DriveRide kDriveBike{"Bike Red Driven", -34, 6.5, 2.3, 1, 0, true, kDriveStreetX - 1.2, 0, 6, 6};

// The first probe of `name` at or after run time `t`.
json DriveProbeAfter(const GameExit& run, const std::string& name, double t) {
    for (const auto& [when, probe] : Probes(run, name)) {
        if (when >= t) return probe;
    }
    ADD_FAILURE() << "no probe of " << name << " after " << t << " s";
    return json::object();
}

double DriveValue(const json& probe, const char* key) {
    return probe.contains(key) ? probe[key].get<double>() : NAN;
}

}  // namespace

class DrivingRun : public GameRunTest {
  public:
    static constexpr double kBrakeFor = 3, kTurnFor = 2.5;

  protected:
    static void Key(std::ostringstream& s, const char* key, double from, double to) {
        s << R"({"t":)" << from << R"(,"key":")" << key << R"(","down":true})"
          << "\n"
          << R"({"t":)" << to << R"(,"key":")" << key << R"(","down":false})"
          << "\n";
    }

    // Spawn, get in with F, full throttle, brake, throttle again and steer right into the
    // junction, hand brake, get out with F.
    static std::string Drive(const DriveRide& ride, double seconds) {
        std::ostringstream s;
        s << R"({"t":1,"spawn":")" << ride.model << R"(","name":"Mine","pos":[)" << kDriveStreetX << ",0.3,"
          << ride.startZ << "]}\n";
        for (int f = 62; f * kDriveFrame < ride.pinnedUntil; ++f)
            s << R"({"f":)" << f << R"(,"place":"Mine","pos":[)" << kDriveStreetX << ",0.3," << ride.startZ
              << "]}\n";
        s << R"({"t":1.5,"place":"Player","pos":[)" << ride.handleX << ",0.2," << ride.startZ + ride.handleDz
          << "]}\n";
        // The get-in prompt: beside the handle, then once the request was taken.
        for (int f : {100, 140})
            s << R"({"f":)" << f << R"(,"probe":"GetInVehicle"})"
              << "\n";
        const double go = ride.throttleAt;
        Key(s, "F", kDriveRequestAt, kDriveRequestAt + 0.4);
        const double brake = go + ride.fullThrottle;
        Key(s, "W", go, brake);
        Key(s, "S", brake, brake + ride.brakeHold);
        const double turn = brake + kBrakeFor + ride.regain + ride.coast, done = turn + kTurnFor;
        Key(s, "W", brake + kBrakeFor, ride.throttleInTurn ? done : brake + kBrakeFor + ride.regain);
        Key(s, "D", turn, done);
        Key(s, "Space", done, done + 1.5);  // the hand brake holds it without backing up
        Key(s, "F", done + 2, done + 2.4);
        // Every frame while braking (the stop is a moment), every tenth of a second otherwise.
        for (int f = 30; f * kDriveFrame < seconds; ++f) {
            const double t = f * kDriveFrame;
            if (f % 6 != 0 && (t < brake || t > brake + kBrakeFor)) continue;
            s << R"({"f":)" << f << R"(,"probe":"Mine"})"
              << "\n"
              << R"({"f":)" << f << R"(,"probe":"Player"})"
              << "\n";
        }
        return s.str();
    }
};

namespace {

// What a ride's probes show.
struct DriveFigures {
    double seatedAt = -1, twentyAt = -1, stopDistance = -1, turned = 0, maxRoll = 0;
};

DriveFigures DriveMeasure(const GameExit& run, const DriveRide& ride) {
    DriveFigures f;
    const double brakeAt = ride.throttleAt + ride.fullThrottle,
                 turnFrom = brakeAt + DrivingRun::kBrakeFor + ride.regain + ride.coast,
                 turnTo = turnFrom + DrivingRun::kTurnFor;
    double brakeFromZ = NAN, headingBefore = NAN, minSpeed = 1e9;
    for (const auto& [t, car] : Probes(run, "Mine")) {
        if (!car["found"].get<bool>()) continue;
        if (f.seatedAt < 0 && DriveValue(car, "vehicleStatus") == 3) f.seatedAt = t;
        if (f.twentyAt < 0 && t < brakeAt && DriveValue(car, "speed") >= 20) f.twentyAt = t;
        f.maxRoll = std::max(f.maxRoll, std::abs(DriveValue(car, "roll")));
        const Point p = At(car);
        if (t >= brakeAt && t < brakeAt + DrivingRun::kBrakeFor) {
            if (std::isnan(brakeFromZ)) brakeFromZ = p.z;
            if (DriveValue(car, "speed") < minSpeed) {
                minSpeed = DriveValue(car, "speed");
                f.stopDistance = p.z - brakeFromZ;
            }
        }
        const double yaw = car["euler"][1].get<double>();
        if (t >= turnFrom && std::isnan(headingBefore)) headingBefore = yaw;
        if (t <= turnTo && !std::isnan(headingBefore)) {
            const double turn = std::fmod(yaw - headingBefore + 540.0, 360.0) - 180.0;
            f.turned = std::max(f.turned, turn);
        }
    }
    EXPECT_LT(minSpeed, 0.3) << "stopped";
    return f;
}

}  // namespace

TEST_F(DrivingRun, ACarIsTakenFromItsDriverDrivenBrakedTurnedAndLeft) {
    const double seconds = kDriveCar.throttleAt + kDriveCar.fullThrottle + 14.5;
    const GameExit run = Play(Drive(kDriveCar, seconds), seconds);

    // The request: a car, the crowd alarmed for 3 s.
    const auto inCar = Changes(run, "inCar");
    ASSERT_FALSE(inCar.empty());
    EXPECT_NEAR(inCar.front().first, kDriveRequestAt, 2 * kDriveFrame);
    const auto alarm = Changes(run, "isHumanFireOnCar");
    ASSERT_EQ(alarm.size(), 2u);
    EXPECT_NEAR(alarm[1].first - alarm[0].first, 3, 2 * kDriveFrame);
    // The driver is thrown out while the player climbs in.
    const auto thrown = LogTimes(run, "i am not driving");
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_GT(thrown.front(), kDriveRequestAt);
    EXPECT_EQ(DriveValue(DriveProbeAfter(run, "Mine", 7), "driver"), 0);
    const auto prompt = Probes(run, "GetInVehicle");
    ASSERT_EQ(prompt.size(), 2u);
    EXPECT_TRUE(prompt[0].second["found"].get<bool>() && prompt[0].second["active"].get<bool>());
    EXPECT_FALSE(prompt[1].second["found"].get<bool>());

    const DriveFigures f = DriveMeasure(run, kDriveCar);
    const auto onVehicle = Changes(run, "isOnVehicle");
    ASSERT_EQ(onVehicle.size(), 2u);
    ASSERT_GT(f.seatedAt, 0);
    EXPECT_GT(f.seatedAt, onVehicle[0].first);
    EXPECT_GT(f.twentyAt, kDriveCar.throttleAt);
    EXPECT_GT(f.stopDistance, 3);
    EXPECT_LT(f.stopDistance, 40);
    EXPECT_GT(f.turned, 45);
    EXPECT_LT(f.maxRoll, 20);

    // Getting out: the player counts as on the vehicle until the door has closed, then stands with
    // every part back on.
    const double off = onVehicle[1].first;
    for (const auto& [t, player] : Probes(run, "Player")) {
        const double step = DriveValue(player, "carStep");
        if (step == 5 || step == 6) {
            EXPECT_LT(t, off + kDriveFrame);
        }
        if (t > off + 0.05) {
            EXPECT_EQ(step, 0);
            EXPECT_EQ(DriveValue(player, "partsOn"), 5);
        }
    }
    EXPECT_EQ(DriveValue(DriveProbeAfter(run, "Mine", off + 0.5), "vehicleStatus"), 1);
    std::printf(
        "figure car: seated %.2f s after the request; 20 units/s %.2f s after the throttle; stopped in %.1f "
        "units; turned %.0f deg; max roll %.1f deg\n",
        f.seatedAt - kDriveRequestAt, f.twentyAt - kDriveCar.throttleAt, f.stopDistance, f.turned, f.maxRoll);
}

// W (or S, backing up) let go at speed: the vehicle rolls on and slows, it never gains speed from
// a wheel left spinning.
TEST_F(DrivingRun, AVehicleLetOffTheThrottleGainsNoSpeed) {
    struct LetOff {
        const DriveRide* ride;
        const char* pedal;
        double hold;
    };
    for (const auto& [ride, pedal, hold] :
         {LetOff{&kDriveCar, "W", 0.6}, LetOff{&kDriveCar, "S", 1.5}, LetOff{&kDriveBike, "W", 0.6}}) {
        std::ostringstream s;
        s << R"({"t":1,"spawn":")" << ride->model << R"(","name":"Mine","pos":[)" << kDriveStreetX << ",0.3,"
          << ride->startZ << "]}\n";
        for (int f = 62; f * kDriveFrame < ride->pinnedUntil; ++f)
            s << R"({"f":)" << f << R"(,"place":"Mine","pos":[)" << kDriveStreetX << ",0.3," << ride->startZ
              << "]}\n";
        s << R"({"t":1.5,"place":"Player","pos":[)" << ride->handleX << ",0.2,"
          << ride->startZ + ride->handleDz << "]}\n";
        Key(s, "F", kDriveRequestAt, kDriveRequestAt + 0.4);
        const double go = ride->throttleAt, end = go + 3;
        Key(s, pedal, go, go + hold);
        for (int f = static_cast<int>(go / kDriveFrame); f * kDriveFrame < end; ++f)
            s << R"({"f":)" << f << R"(,"probe":"Mine"})"
              << "\n";
        const GameExit run = Play(s.str(), end);
        // The pedal is fully up a few frames after the key.
        double atRest = -1, top = 0;
        for (const auto& [t, vehicle] : Probes(run, "Mine")) {
            if (t < go + hold + 0.35) continue;
            if (atRest < 0) atRest = DriveValue(vehicle, "speed");
            top = std::max(top, DriveValue(vehicle, "speed"));
        }
        EXPECT_GT(atRest, 3) << ride->model << " " << pedal;
        EXPECT_LE(top, atRest + 0.5) << ride->model << " " << pedal;
        std::printf("figure %s %s let off at %.1f: top %.1f\n", ride->model.c_str(), pedal, atRest, top);
    }
}

TEST_F(DrivingRun, ABikeIsTakenFromItsRiderRiddenUprightAndLeft) {
    const double seconds = kDriveBike.throttleAt + kDriveBike.fullThrottle + 15;
    const GameExit run = Play(Drive(kDriveBike, seconds), seconds);
    const auto onBike = Changes(run, "isOnBike");
    ASSERT_EQ(onBike.size(), 2u);
    EXPECT_NEAR(onBike[0].first, kDriveRequestAt, 2 * kDriveFrame);
    const auto inCar = Changes(run, "inCar");
    EXPECT_TRUE(inCar.empty() || !inCar.back().second.get<bool>());
    EXPECT_EQ(DriveValue(DriveProbeAfter(run, "Mine", 5), "driver"), 0);

    const DriveFigures f = DriveMeasure(run, kDriveBike);
    ASSERT_GT(f.seatedAt, 0);
    EXPECT_GT(f.twentyAt, kDriveBike.throttleAt);
    EXPECT_GT(f.stopDistance, 3);
    EXPECT_LT(f.stopDistance, 40);
    EXPECT_GT(f.turned, 45);
    EXPECT_LT(f.maxRoll, 1);

    // A rider is off the vehicle as soon as getting off starts, well before stepping off.
    const auto onVehicle = Changes(run, "isOnVehicle");
    ASSERT_EQ(onVehicle.size(), 2u);
    double gettingOff = -1;
    for (const auto& [t, player] : Probes(run, "Player")) {
        if (gettingOff < 0 && DriveValue(player, "bikeStep") == 3) gettingOff = t;
    }
    ASSERT_GT(gettingOff, 0);
    EXPECT_LE(onVehicle[1].first, gettingOff + kDriveFrame);
    EXPECT_GT(onBike[1].first - onVehicle[1].first, 0.3);
    EXPECT_EQ(DriveValue(DriveProbeAfter(run, "Player", onBike[1].first + 0.3), "partsOn"), 5);
    std::printf(
        "figure bike: seated %.2f s after the request; 20 units/s %.2f s after the throttle; stopped in %.1f "
        "units; turned %.0f deg; max roll %.2f deg\n",
        f.seatedAt - kDriveRequestAt, f.twentyAt - kDriveBike.throttleAt, f.stopDistance, f.turned,
        f.maxRoll);
}

// A traffic bike rides off up the street in front of the player, who holds the trigger with the
// crosshair on the rider's back: the round that leaves kills the rider, and the bike runs on empty
// from the next frame.
TEST_F(DrivingRun, ABikeRiderShotByTheAimRayLeavesTheBikeEmptyOnTheNextFrame) {
    constexpr double kSpawnAt = 20, kFireFrom = 20.6, kFireTo = 22.5;
    std::ostringstream s;
    s << R"({"t":0,"prefs":{"PurchasedItem":"AQAAAAA="}})"
      << "\n"
      // Behind the street's middle, so the settled camera looks straight up it, a little down.
      << R"({"t":0.3,"place":"Player","pos":[)" << kDriveStreetX - 0.5 << ",0.2,-54]}\n"
      << R"({"t":1,"axis":"Mouse Y","value":-0.25})"
      << "\n"
      << R"({"t":1.02,"axis":"Mouse Y","value":0})"
      << "\n"
      << R"({"t":10,"tap":"B"})"
      << "\n"
      << R"({"t":10,"set":"GlobalConstant.ammoCount","value":5})"
      << "\n"
      << R"({"t":)" << kSpawnAt << R"(,"spawn":"Bike Red Driven","name":"Mine","pos":[)" << kDriveStreetX
      << ",0.3,-48]}\n";
    Key(s, "V", kFireFrom, kFireTo);
    for (int f = static_cast<int>(kSpawnAt / kDriveFrame); f * kDriveFrame < kFireTo; ++f)
        s << R"({"f":)" << f << R"(,"probe":"Mine"})"
          << "\n";
    const GameExit run = Play(s.str(), kFireTo + 0.5);

    const auto rounds = Changes(run, "ammoCount");
    ASSERT_GE(rounds.size(), 2u);
    const double shot = rounds[1].first;  // the first round after the stock was set
    const auto inSights = LogTimes(run, "Human on front");
    EXPECT_NE(std::find_if(inSights.begin(), inSights.end(),
                           [&](double t) { return std::abs(t - shot) < kDriveFrame / 2; }),
              inSights.end())
        << "the rider is in the sights on the frame of the shot";

    double killedAt = -1;
    json before, killed, after;
    for (const auto& [t, bike] : Probes(run, "Mine")) {
        if (!bike["found"].get<bool>()) continue;
        if (killedAt < 0 && DriveValue(bike, "hp") <= 0) {
            killedAt = t;
            killed = bike;
        } else if (killedAt < 0) {
            before = bike;
        } else if (after.is_null()) {
            after = bike;
        }
    }
    ASSERT_GT(killedAt, 0) << "the rider was killed";
    EXPECT_NEAR(killedAt, shot + kDriveFrame, kDriveFrame / 2);
    EXPECT_EQ(DriveValue(before, "vehicleStatus"), 2);
    EXPECT_GT(DriveValue(before, "speed"), 3) << "riding, not standing";
    EXPECT_EQ(DriveValue(after, "vehicleStatus"), 1);
    EXPECT_EQ(DriveValue(after, "driver"), 0);
    std::printf("figure rider shot: bike at %.1f units/s; killed %.3f s after the round left\n",
                DriveValue(before, "speed"), killedAt - shot);
}

}  // namespace hc::test
