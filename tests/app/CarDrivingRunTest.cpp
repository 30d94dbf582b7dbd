// A car of the city driven by the player's controls in a run of the real game, headless: on a
// straight two-way avenue it gets past 20 units/s, brakes to a stop within a sane distance, and
// turns into a crossing street at a junction staying on its wheels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "GameBinary.h"

namespace hc::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The avenue x = 90 runs north-south with two-way traffic; the street z = 130 crosses it.
constexpr double kAvenueX = 90;
constexpr double kStartZ = -150;
constexpr double kCrossZ = 130;
constexpr double kStep = 0.05;  // probe spacing
const char* const kCar = "TestCar";

double Heading(const json& probe) {
    const double y = probe["euler"][1].get<double>();
    return y > 180 ? y - 360 : y;
}

class CarDrivingRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hc_car_driving_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string Axis(double t, const char* axis, double value) {
        std::ostringstream s;
        s << R"({"t":)" << t << R"(,"axis":")" << axis << R"(","value":)" << value << "}\n";
        return s.str();
    }

    fs::path dir_;
};

TEST_F(CarDrivingRun, AcceleratesBrakesToAStopAndTurnsAtAJunction) {
    constexpr double kBrakeAt = 6, kTurnFrom = 14.0, kEnd = 19;
    std::ostringstream s;
    s << R"({"t":0.5,"spawn":"Driven car","name":")" << kCar << R"(","pos":[)" << kAvenueX << ",0.5,"
      << kStartZ << "]}\n"
      << Axis(2, "Vertical", 1) << Axis(kBrakeAt, "Vertical", -1) << Axis(9.5, "Vertical", 0);
    // Carried to the junction's approach; a touch of throttle holds a walking pace (the wheels may
    // spin no faster than the pedal asks), full lock right in the junction, then straight on.
    s << R"({"t":11,"place":")" << kCar << R"(","pos":[)" << kAvenueX << ",0.5," << kCrossZ - 26 << "]}\n"
      << Axis(11.5, "Vertical", 0.04) << Axis(kTurnFrom, "Horizontal", 1)
      << Axis(kTurnFrom + 1.85, "Horizontal", 0);
    for (double t = 0.6; t < kEnd; t += kStep)
        s << R"({"t":)" << t << R"(,"probe":")" << kCar << R"("})"
          << "\n";
    const fs::path script = dir_ / "drive.jsonl";
    std::ofstream(script) << s.str();
    const GameExit run = RunGame(
        dir_, {"--scene", "GamePlay", "--seconds", std::to_string(kEnd), "--script", script.string()});
    ASSERT_EQ(run.code, 0) << run.errors;
    const auto probes = Probes(run, kCar);
    ASSERT_FALSE(probes.empty());
    ASSERT_TRUE(probes.front().second["found"].get<bool>());

    // Straight ahead to past 20 units/s.
    double top = 0, reached20 = -1;
    for (const auto& [t, p] : probes) {
        if (t > kBrakeAt) break;
        const double v = p["speed"].get<double>();
        top = std::max(top, v);
        if (reached20 < 0 && v >= 20) reached20 = t;
        EXPECT_GT(p["pos"][1].get<double>(), -1) << t;  // never under the street
    }
    EXPECT_GE(top, 20);
    const Point brakeFrom = At(ProbeAt(run, kCar, kBrakeAt));
    EXPECT_LT(std::abs(brakeFrom.x - kAvenueX), 2.5) << "kept to the avenue";

    // Braking: stopped within a sane distance, upright, still on the avenue.
    double stoppedAt = -1;
    Point stop{};
    for (const auto& [t, p] : probes) {
        if (t <= kBrakeAt || t > 9.5) continue;
        if (stoppedAt < 0 && p["speed"].get<double>() < 0.5) {
            stoppedAt = t;
            stop = At(p);
        }
        EXPECT_LT(std::abs(p["roll"].get<double>()), 10) << t;
    }
    ASSERT_GT(stoppedAt, 0) << "never stopped";
    const double braking = FlatDistance(brakeFrom, stop);
    const double v0 = ProbeAt(run, kCar, kBrakeAt)["speed"].get<double>();
    // Harder than a friction coefficient of 0.35 would allow: under v^2 / (2 * 0.35 * g).
    EXPECT_LT(braking, v0 * v0 / (2 * 0.35 * 9.81));
    EXPECT_LT(std::abs(stop.x - kAvenueX), 2.5);

    // The turn: about a quarter to the right, on the crossing street, never on its side.
    const json before = ProbeAt(run, kCar, kTurnFrom);
    const json after = ProbeAt(run, kCar, kEnd - 0.6);
    double worstRoll = 0;
    for (const auto& [t, p] : probes) {
        if (t >= kTurnFrom) worstRoll = std::max(worstRoll, std::abs(p["roll"].get<double>()));
    }
    const double turned = Heading(after) - Heading(before);
    EXPECT_GT(turned, 55);
    EXPECT_LT(turned, 125);
    EXPECT_LT(worstRoll, 20);
    const Point end = At(after);
    EXPECT_GT(end.x, kAvenueX + 5);
    EXPECT_LT(std::abs(end.z - kCrossZ), 5.5) << "between the crossing street's kerbs";
    // The car loses hit points to anything solid it hits: it met no building or car on the way.
    EXPECT_EQ(after["hp"].get<double>(), probes.front().second["hp"].get<double>());
    std::printf(
        "figure car_reaches_20_after %.2f s\nfigure car_top_speed %.1f units/s\n"
        "figure car_braking_distance %.1f units from %.1f units/s in %.2f s\n"
        "figure car_junction_turn %.1f deg, worst roll %.1f deg\n",
        reached20 - 2, top, braking, v0, stoppedAt - kBrakeAt, turned, worstRoll);
}

TEST_F(CarDrivingRun, AHandBrakeTurnAtSpeedLaysSkidMarksWhereDrivingStraightLaysNone) {
    // The same run twice but for the slide: the city's traffic lays the same marks in both.
    auto run = [&](bool slide) {
        std::ostringstream s;
        s << R"({"t":0.5,"spawn":"Driven car","name":")" << kCar << R"(","pos":[)" << kAvenueX << ",0.5,"
          << kStartZ << "]}\n"
          << Axis(0.9, "Vertical", 1);
        if (slide)
            s << Axis(2.6, "Horizontal", 1) << R"({"t":2.6,"key":"Space","down":true})"
              << "\n";
        // The player, walking with the same keys, is kept from the tutorial's points: a guide
        // sentence takes the space bar for its own button.
        for (double t = 0.2; t < 4.5; t += 0.5)
            s << R"({"t":)" << t << R"(,"place":"Player","pos":[-100,0.3,-160]})"
              << "\n";
        s << R"({"t":2.55,"probe":"Skidmarks"})"
          << "\n"
          << R"({"t":4.5,"probe":"Skidmarks"})"
          << "\n";
        const fs::path script = dir_ / (slide ? "slide.jsonl" : "straight.jsonl");
        std::ofstream(script) << s.str();
        const GameExit game =
            RunGame(dir_, {"--scene", "GamePlay", "--seconds", "4.6", "--script", script.string()});
        EXPECT_EQ(game.code, 0) << game.errors;
        return ProbeAt(game, "Skidmarks", 4.5)["skidPoints"].get<double>() -
               ProbeAt(game, "Skidmarks", 2.55)["skidPoints"].get<double>();
    };
    const double straight = run(false), slide = run(true);
    // Four wheels sliding for most of two seconds, a point each per physics step.
    EXPECT_GT(slide - straight, 100) << "straight " << straight << ", slide " << slide;
}

}  // namespace
}  // namespace hc::test
