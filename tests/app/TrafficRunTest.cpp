// The city's traffic in runs of the real game, headless: a crossing's two light phases, a car
// backing off a barrier across its lane, a burning car exploding and a parked wreck that does not,
// and the cars the population creator makes: never more than the cap, never where the camera looks.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GameBinary.h"

namespace hc::test {
namespace {

using nlohmann::json;

// The northbound lane of the avenue west of the spawn, facing north: the car's sensor point is 2.25
// ahead of its centre, the barrier's face 4 ahead of that.
constexpr double kCarX = -86, kCarZ = 30;
constexpr double kBarrierZ = kCarZ + 2.25 + 4 + 0.3;

std::string TrafficLine(const std::string& body, double t) {
    std::ostringstream s;
    s << R"({"t":)" << t << "," << body << "}\n";
    return s.str();
}

std::string TrafficProbes(const std::string& name, double from, double to, double step) {
    std::string out;
    for (double t = from; t <= to + 1e-9; t += step) out += TrafficLine(R"("probe":")" + name + R"(")", t);
    return out;
}

double TrafficValue(const json& probe, const char* key) {
    return probe.value(key, -1.0);
}

}  // namespace

class TrafficRun : public GameRunTest {};

TEST_F(TrafficRun, ACrossingShowsEachPhaseGreenForItsTimeThenThreeSecondsOfAmberThenSwaps) {
    GameExit run = Play(TrafficProbes("Junction_4_3", 0.1, 30, 0.1), 30.2);
    const auto probes = Probes(run, "Junction_4_3");
    ASSERT_GT(probes.size(), 250u);
    const json& first = probes.front().second;
    EXPECT_EQ(TrafficValue(first, "phase1"), 0b0011);
    EXPECT_EQ(TrafficValue(first, "phase2"), 0b1100);
    const double green = TrafficValue(first, "TrafficTime");
    ASSERT_GT(green, 5);
    // Lights as four letters, way 1 first: G go, A amber, R stop.
    auto lights = [](const json& p) {
        std::string s;
        for (const char* way : {"way1", "way2", "way3", "way4"})
            s += " GAR"[static_cast<int>(p.value(way, 0.0))];
        return s;
    };
    // The run starts one frame into play; each probe is checked against the cycle it falls in.
    const double start = 1.0 / 60;
    for (const auto& [t, probe] : probes) {
        const double into = std::fmod(t - start, 2 * (green + 3));
        const double edge = std::min({std::abs(into - green), std::abs(into - green - 3),
                                      std::abs(into - 2 * green - 3), std::abs(into - 2 * green - 6), into});
        if (edge < 0.05) continue;  // a probe taken in the frame of a change
        const char* expected = into < green           ? "GGRR"
                               : into < green + 3     ? "AAAA"
                               : into < 2 * green + 3 ? "RRGG"
                                                      : "AAAA";
        EXPECT_EQ(lights(probe), expected) << "at " << t << " s";
    }
}

TEST_F(TrafficRun, ACarFacingABarrierWaitsWithOneHornReversesThenDrivesOnOnceTheWayIsClear) {
    const std::string script =
        TrafficLine(R"("spawn":"TrafficCar","name":"Blocked","pos":[)" + std::to_string(kCarX) + ",0.6," +
                        std::to_string(kCarZ) + "]",
                    1) +
        TrafficLine(R"("spawn":"TrafficBarrier","name":"Barrier","pos":[)" + std::to_string(kCarX) + ",0.8," +
                        std::to_string(kBarrierZ) + "]",
                    1) +
        TrafficProbes("Blocked", 1.1, 24, 0.05);
    GameExit run = Play(script, 24.1);
    const auto probes = Probes(run, "Blocked");
    ASSERT_FALSE(probes.empty());

    double waitFrom = -1, wait = 0, brakeFrom = -1, reverseFrom = -1, clearFrom = -1, onFrom = -1;
    for (const auto& [t, p] : probes) {
        ASSERT_TRUE(p.value("found", false)) << t;
        if (waitFrom < 0 && TrafficValue(p, "RearGear") == 1) {
            waitFrom = t;
            wait = TrafficValue(p, "waitingTime");
        }
        if (waitFrom >= 0 && brakeFrom < 0 && TrafficValue(p, "waitingTime") == 0) brakeFrom = t;
        if (brakeFrom >= 0 && reverseFrom < 0 && TrafficValue(p, "AIAccel") < 0) reverseFrom = t;
        if (reverseFrom >= 0 && clearFrom < 0 && TrafficValue(p, "hittingTimer") > 0) clearFrom = t;
        if (clearFrom >= 0 && onFrom < 0 && TrafficValue(p, "RearGear") == 0) {
            onFrom = t;
            EXPECT_GT(TrafficValue(p, "AIAccel"), 0);
            EXPECT_EQ(TrafficValue(p, "horns"), 1);
        }
        if (brakeFrom >= 0 && reverseFrom < 0) {
            EXPECT_EQ(TrafficValue(p, "AIBrake"), 1) << "braking while the reverse timer runs, at " << t;
        }
    }
    ASSERT_GT(waitFrom, 0) << "the barrier was never seen";
    EXPECT_LT(waitFrom, 1.2);
    EXPECT_GE(wait, 4.9);
    EXPECT_LE(wait, 10);
    ASSERT_GT(brakeFrom, 0);
    EXPECT_NEAR(brakeFrom - waitFrom, wait, 0.1);
    ASSERT_GT(reverseFrom, 0);
    EXPECT_NEAR(reverseFrom - brakeFrom, 3, 0.1);
    ASSERT_GT(clearFrom, 0) << "never backed out of the barrier's sight";
    ASSERT_GT(onFrom, 0);
    EXPECT_NEAR(onFrom - clearFrom, 1, 0.1);
    // It backed away from the barrier while reversing.
    EXPECT_LT(At(ProbeAt(run, "Blocked", clearFrom)).z, kCarZ - 1);
}

TEST_F(TrafficRun, ACarAtFifteenHitPointsBurnsAndExplodesSevenSecondsLaterButAParkedWreckDoesNot) {
    const std::string script =
        TrafficLine(R"("spawn":"TrafficCar Parked hp=0","name":"Parked","pos":[)" + std::to_string(kCarX) +
                        ",0.6," + std::to_string(kCarZ) + "]",
                    1) +
        TrafficLine(R"("spawn":"TrafficCar hp=15","name":"Burning","pos":[)" + std::to_string(kCarX) +
                        ",0.6," + std::to_string(kCarZ - 40) + "]",
                    1) +
        TrafficProbes("Burning", 1.1, 12, 0.1) + TrafficProbes("Parked", 1.1, 12, 0.5) +
        TrafficProbes("Explosion", 1.1, 12, 0.1) + TrafficProbes("ExplosionCar", 1.1, 12, 0.5);
    GameExit run = Play(script, 12.1);
    const auto burning = Probes(run, "Burning");
    ASSERT_FALSE(burning.empty());
    EXPECT_EQ(TrafficValue(burning.front().second, "fire"), 1);
    double gone = -1;
    for (const auto& [t, p] : burning) {
        if (!p.value("found", false)) {
            gone = t;
            break;
        }
        EXPECT_EQ(TrafficValue(p, "fire"), 1) << t;
    }
    ASSERT_GT(gone, 0) << "the burning car never exploded";
    EXPECT_NEAR(gone, 1 + 7, 0.15);
    double blast = -1;
    for (const auto& [t, p] : Probes(run, "Explosion")) {
        if (p.value("found", false)) {
            blast = t;
            break;
        }
    }
    EXPECT_NEAR(blast, gone, 0.11);
    // The wreck stays where the car blew up; the parked car at 0 hp stands there, not blown up.
    const json wreck = ProbeAt(run, "ExplosionCar", 10.1);
    EXPECT_TRUE(wreck.value("found", false));
    EXPECT_NEAR(At(wreck).x, At(ProbeAt(run, "Burning", gone - 0.1)).x, 1.5);
    for (const auto& [t, p] : Probes(run, "Parked")) {
        EXPECT_TRUE(p.value("found", false)) << t;
        EXPECT_EQ(TrafficValue(p, "vehicleStatus"), 0);
    }
}

TEST_F(TrafficRun, CarsAppearOutOfTheCamerasViewAndNeverOutnumberTheCap) {
    std::string script;
    for (int f = 2; f <= 60 * 60; ++f)
        script += R"({"f":)" + std::to_string(f) + R"(,"probe":"MainCamera"})" + "\n";
    GameExit run = Play(script, 60);
    std::map<std::string, double> firstSeen;  // car (by creation index) -> whether it was in view then
    int most = 0;
    for (const auto& [t, p] : Probes(run, "MainCamera")) {
        most = std::max(most, static_cast<int>(TrafficValue(p, "trafficCars")));
        for (const auto& [key, value] : p.items()) {
            if (key.rfind("car", 0) == 0 && !firstSeen.count(key)) firstSeen[key] = value.get<double>();
        }
    }
    EXPECT_GE(firstSeen.size(), 8u);
    for (const auto& [car, inView] : firstSeen) EXPECT_EQ(inView, 0) << car << " appeared in view";
    EXPECT_LE(most, 8);
    EXPECT_GE(most, 1);
    int logged = 0;
    for (const json& line : run.trace) {
        for (const json& entry : line.value("log", json::array())) {
            const std::string text = entry;
            if (text.rfind("Max Vehicles: ", 0) != 0) continue;
            ++logged;
            EXPECT_LE(std::stoi(text.substr(14)), 8) << text;
        }
    }
    EXPECT_GT(logged, 0);
}

}  // namespace hc::test
