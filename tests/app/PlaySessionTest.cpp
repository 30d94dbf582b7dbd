// One whole session of the real game, headless, as a new player would play it: walk a square,
// punch, drown in the pool, restart with R, walk again behind the camera, then draw the pistol and
// put five rounds into a car standing 12.5 units down the crosshair's line.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GameBinary.h"

namespace hc::test {
namespace {

using nlohmann::json;

constexpr double kWalkingSpeed = 4.2;  // metres per second at full forward

class PlaySession : public GameRunTest {
  protected:
    static constexpr double kSessionSeconds = 23;

    // The session up to the shots; `target` lines are added to it.
    static std::string Session(Point pool, const std::string& target = "") {
        std::ostringstream s;
        s << R"({"t":0,"prefs":{"PurchasedItem":"AQAAAAA="}})"
             "\n";  // owns the pistol
        // A square: forward, right, back, left, 2 s each, with the player probed every second.
        const char* keys[] = {"W", "D", "S", "A"};
        for (int leg = 0; leg < 4; ++leg) {
            const int from = 1 + 2 * leg;
            s << R"({"t":)" << from << R"(,"key":")" << keys[leg]
              << R"(","down":true})"
                 "\n"
              << R"({"t":)" << from + 2 << R"(,"key":")" << keys[leg]
              << R"(","down":false})"
                 "\n";
        }
        for (int t = 1; t <= 9; ++t)
            s << R"({"t":)" << t
              << R"(,"probe":"Player"})"
                 "\n";
        s << R"({"t":9.5,"key":"X","down":true})"
             "\n"
             R"({"t":10,"key":"X","down":false})"
             "\n";
        s << R"({"t":11,"place":"Player","pos":[)" << pool.x << "," << pool.y + 1.2 << "," << pool.z
          << "]}\n";
        s << R"({"t":16,"tap":"R"})"
             "\n";
        s << R"({"t":17,"probe":"MainCamera"})"
             "\n"
             R"({"t":17,"key":"W","down":true})"
             "\n"
          << R"({"t":19,"key":"W","down":false})"
             "\n"
             R"({"t":19,"probe":"MainCamera"})"
             "\n";
        s << R"({"t":19.5,"tap":"B"})"
             "\n"
             R"({"t":19.5,"set":"GlobalConstant.ammoCount","value":5})"
             "\n";
        // Look down a little, so the crosshair's line meets a car standing on the paving.
        s << R"({"t":19.6,"axis":"Mouse Y","value":-0.6})"
             "\n"
             R"({"t":19.65,"axis":"Mouse Y","value":0})"
             "\n";
        s << R"({"t":20,"probe":"Vehicle"})"
             "\n"
          << target;
        s << R"({"t":20.2,"key":"V","down":true})"
             "\n"
             R"({"t":20.8,"probe":"MainCamera"})"
             "\n";
        // The empty gun opens the out-of-ammo panel, which stops time; declining it lets a round
        // still in flight go on.
        s << R"({"t":22.3,"key":"V","down":false})"
             "\n"
             R"({"t":22.4,"ui":"btnCancel"})"
             "\n";
        return s.str();
    }

};

TEST_F(PlaySession, WalkPunchDrownRestartWalkAndShoot) {
    GameExit find = RunGame(dir_, {"--scene", "GamePlay", "--frames", "3", "--script",
                                   Write("find.jsonl", R"({"f":2,"probe":"pool"})"
                                                       "\n")});
    ASSERT_EQ(find.code, 0) << find.errors;
    const auto pools = Probes(find, "pool");
    ASSERT_EQ(pools.size(), 1u);
    const Point pool = At(pools.front().second);

    GameExit run = Play(Session(pool), kSessionSeconds);

    // Every leg of the square at walking speed, in the direction of its key (the camera looks
    // along +z at the start of play). The player turns within the first second of a leg.
    const Point legDirections[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    for (int leg = 0; leg < 4; ++leg) {
        SCOPED_TRACE("leg " + std::to_string(leg + 1));
        const Point a = At(ProbeAt(run, "Player", 2 + 2 * leg)), b = At(ProbeAt(run, "Player", 3 + 2 * leg));
        const double speed = FlatDistance(a, b);
        EXPECT_GT(speed, 0.9 * kWalkingSpeed);
        EXPECT_LT(speed, 1.1 * kWalkingSpeed);
        const Point d = legDirections[leg];
        EXPECT_GT(((b.x - a.x) * d.x + (b.z - a.z) * d.z) / speed, 0.98);
    }

    auto attack = Changes(run, "isAttack");
    ASSERT_FALSE(attack.empty());
    EXPECT_EQ(attack.front().second, true);
    EXPECT_NEAR(attack.front().first, 9.5, 0.05);

    // The pool ends play; R restarts it and clears the game over.
    auto over = Changes(run, "isGameOver");
    ASSERT_GE(over.size(), 2u);
    EXPECT_EQ(over[0].second, true);
    EXPECT_GT(over[0].first, 11.0);
    EXPECT_LT(over[0].first, 14.0);
    EXPECT_EQ(over[1].second, false);
    EXPECT_NEAR(over[1].first, 16.0, 0.1);

    // After the restart the camera follows a walk.
    EXPECT_GT(FlatDistance(At(ProbeAt(run, "MainCamera", 17)), At(ProbeAt(run, "MainCamera", 19))), 3.0);

    // Twelve and a half units down the crosshair's line, as the camera looks when the first round leaves: on
    // the open paving between the player and the plaza's fountain.
    const json eye = ProbeAt(run, "MainCamera", 20.8);
    const double pitch = eye["euler"][0].get<double>() * M_PI / 180,
                 yaw = eye["euler"][1].get<double>() * M_PI / 180;
    const Point from = At(eye);
    constexpr double kReach = 12.5;
    const Point aim{from.x + kReach * std::sin(yaw) * std::cos(pitch), from.y - kReach * std::sin(pitch),
                    from.z + kReach * std::cos(yaw) * std::cos(pitch)};
    ASSERT_GT(aim.y, 0.3) << "the line must meet the car's body, not the ground";
    ASSERT_LT(aim.y, 1.3);
    const json car = ProbeAt(run, "Vehicle", 20);
    ASSERT_TRUE(car["found"].get<bool>());
    const std::string carName = car["object"];
    EXPECT_TRUE(LogTimes(run, carName).empty()) << "the car is far away in the first run";

    std::ostringstream place;
    place << R"({"t":20.1,"place":"Vehicle","pos":[)" << aim.x << "," << At(car).y << "," << aim.z << "]}\n";
    GameExit shot = Play(Session(pool, place.str()), kSessionSeconds);
    auto ammo = Changes(shot, "ammoCount");
    ASSERT_FALSE(ammo.empty());
    EXPECT_EQ(ammo.back().second, 0);  // all five fired
    EXPECT_EQ(LogTimes(shot, carName).size(), 5u) << "every round hits the car";
}

}  // namespace
}  // namespace hc::test
