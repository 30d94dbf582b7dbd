// A traffic car at its far level in a run of the real game, headless: put on a lane behind the
// player and more than 100 away it drives on without physics, keeping its lane; once the player is
// near it is back on its wheels at its speed, upright on the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "GameBinary.h"

namespace hc::test {

using nlohmann::json;

class TrafficFarRun : public GameRunTest {};

TEST_F(TrafficFarRun, ACarBehindThePlayerDrivesItsLaneFarAndIsOnItsWheelsOnceThePlayerIsNear) {
    // The player faces north, so the street 110 to the south lies behind the camera; the removers
    // take cars only beyond 150.
    constexpr double kLaneZ = -49, kNearAt = 6, kSeconds = 10;
    std::ostringstream s;
    s << R"({"t":0.5,"place":"Player","pos":[0,0.2,60]})"
      << "\n"
      << R"({"t":1,"spawn":"TrafficLaneCar","name":"Faraway","pos":[-86,0.6,-50]})"
      << "\n"
      << R"({"t":)" << kNearAt << R"(,"place":"Player","pos":[-40,0.2,-40]})"
      << "\n";
    for (double t = 1.1; t <= kSeconds; t += 0.1)
        s << R"({"t":)" << t << R"(,"probe":"Faraway"})"
          << "\n";
    const GameExit run = Play(s.str(), kSeconds + 0.2);

    int farProbes = 0, nearProbes = 0;
    double farFrom = 1e9, farTo = -1e9;
    for (const auto& [t, probe] : Probes(run, "Faraway")) {
        ASSERT_TRUE(probe["found"]) << t;
        const Point at = At(probe);
        EXPECT_NEAR(at.z, kLaneZ, 2) << "off its lane at " << t;
        if (t < kNearAt - 0.05) {
            EXPECT_EQ(probe["far"], 1) << t;
            EXPECT_EQ(probe["dynamicBodies"], 0) << t;
            farFrom = std::min(farFrom, at.x);
            farTo = std::max(farTo, at.x);
            ++farProbes;
        } else if (t > kNearAt + 0.05) {
            // On its wheels: a dynamic body on the road, upright, still driving.
            EXPECT_EQ(probe["far"], 0) << t;
            EXPECT_EQ(probe["dynamicBodies"], 1) << t;
            EXPECT_LT(std::abs(probe["roll"].get<double>()), 5) << t;
            EXPECT_GT(at.y, -0.5) << t;
            EXPECT_LT(at.y, 1) << t;
            ++nearProbes;
        }
    }
    EXPECT_GT(farProbes, 40);
    EXPECT_GT(nearProbes, 30);
    EXPECT_GT(farTo - farFrom, 20) << "the far car did not drive";
    const json last = ProbeAt(run, "Faraway", kSeconds);
    EXPECT_GT(last["speed"].get<double>(), 3) << "stalled after the hand-back";
}

}  // namespace hc::test
