// People far behind the player, out of the camera's view, walk at the cheap level in a run of the real
// game, headless; one brought in front of the player is whole again on the next frame, and one who
// stands there all along never leaves full detail.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "GameBinary.h"

namespace hc::test {

class FarPedestrianRun : public GameRunTest {};

namespace {

// The player stands at (0, 0.15, 27) at the start of "GamePlay", the camera behind it looking ahead (+z).
constexpr double kFarRunPlayerZ = 27;

double FarLevelOf(const nlohmann::json& probe) {
    return probe.value("farLevel", -1.0);
}

}  // namespace

TEST_F(FarPedestrianRun, FarBehindWalksCheaplyAndIsWholeAgainInFront) {
    std::ostringstream s;
    s << R"({"t":0.9,"spawn":"Clerk","name":"Behind","pos":[0,0.15,)" << kFarRunPlayerZ - 75 << "]}\n"
      << R"({"t":0.9,"spawn":"Tourist","name":"Ahead","pos":[2,0.15,)" << kFarRunPlayerZ + 8 << "]}\n";
    for (double t : {3.0, 6.0}) {
        s << R"({"t":)" << t << R"(,"probe":"Behind"})"
          << "\n"
          << R"({"t":)" << t << R"(,"probe":"Ahead"})"
          << "\n";
    }
    s << R"({"t":6.5,"place":"Behind","pos":[-2,0.15,)" << kFarRunPlayerZ + 6 << "]}\n"
      << R"({"t":6.55,"probe":"Behind"})"
      << "\n";
    const GameExit run = Play(s.str(), 7);

    const nlohmann::json early = ProbeAt(run, "Behind", 3.0), late = ProbeAt(run, "Behind", 6.0);
    ASSERT_TRUE(early["found"].get<bool>());
    EXPECT_EQ(FarLevelOf(early), 1);
    EXPECT_EQ(FarLevelOf(late), 1);
    const auto& a = early["pos"];
    const auto& b = late["pos"];
    const double dx = b[0].get<double>() - a[0].get<double>(), dz = b[2].get<double>() - a[2].get<double>();
    EXPECT_GT(dx * dx + dz * dz, 1.0) << "it walks on at the far level";

    EXPECT_EQ(FarLevelOf(ProbeAt(run, "Behind", 6.55)), 0);
    EXPECT_EQ(FarLevelOf(ProbeAt(run, "Ahead", 3.0)), 0);
    EXPECT_EQ(FarLevelOf(ProbeAt(run, "Ahead", 6.0)), 0);
}

}  // namespace hc::test
