// The city's population in runs of the real game, headless: the live pedestrian count as the
// population manager logs it follows creation, death and removal and never passes its cap; a
// posted officer stands still until the player walks into his post's activator, then hunts; armed
// officers in range hit a player who stands in the open.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GameBinary.h"

namespace hc::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kCap = 8;
const std::string kCountPrefix = "Max Humans: ";

std::string PlaceLine(double t, const std::string& what, Point p) {
    std::ostringstream s;
    s << R"({"t":)" << t << R"(,"place":")" << what << R"(","pos":[)" << p.x << "," << p.y << "," << p.z
      << "]}\n";
    return s.str();
}

std::string ProbeLine(double t, const std::string& what) {
    std::ostringstream s;
    s << R"({"t":)" << t << R"(,"probe":")" << what << R"("})"
      << "\n";
    return s.str();
}

// One logged value of the live count: the run time, the count, and whether a death was logged in
// the same frame.
struct CountChange {
    double t;
    int count;
    bool death;
};

std::vector<CountChange> CountChanges(const GameExit& run) {
    std::vector<CountChange> out;
    for (const json& line : run.trace) {
        if (!line.contains("log")) continue;
        bool death = false;
        int count = -1;
        for (const json& entry : line["log"]) {
            const std::string text = entry;
            if (text == "I am dead") death = true;
            if (text.rfind(kCountPrefix, 0) == 0) {
                count = std::stoi(text.substr(kCountPrefix.size()));
                EXPECT_EQ(text.substr(text.find('/') + 1), std::to_string(kCap)) << text;
            }
        }
        if (count >= 0) out.push_back({line["t"].get<double>(), count, death});
    }
    return out;
}

class PopulationRun : public GameRunTest {
  protected:
    GameExit Run(const std::string& name, const std::string& script, double seconds) {
        const fs::path path = dir_ / name;
        std::ofstream(path) << script;
        GameExit run = RunGame(
            dir_, {"--scene", "GamePlay", "--seconds", std::to_string(seconds), "--script", path.string()});
        EXPECT_EQ(run.code, 0) << run.errors;
        return run;
    }

    // Where things stand when play begins.
    GameExit Find(const std::vector<std::string>& names) {
        std::string script;
        for (const std::string& n : names) script += R"({"f":2,"probe":")" + n + R"("})" + "\n";
        return Run("find.jsonl", script, 0.05);
    }

};

TEST_F(PopulationRun, TheLiveCountFollowsCreationDeathAndRemovalUnderTheCap) {
    GameExit find = Find({"Post1", "Post2", "Post3", "Post4", "Player"});
    const Point start = At(ProbeAt(find, "Player", 1.0 / 30));
    Point far = start;
    for (const char* post : {"Post1", "Post2", "Post3", "Post4"}) {
        const Point p = At(ProbeAt(find, post, 1.0 / 30));
        if (FlatDistance(p, start) > FlatDistance(far, start)) far = p;
    }
    ASSERT_GT(FlatDistance(far, start), 150) << "a post far enough away to leave the first crowd behind";

    // The player stands at the start, draws the pistol at 15.5 s and holds the trigger from 16.2 s
    // to 18 s; at 22 s the player is carried to the farthest post.
    std::ostringstream s;
    s << R"({"t":0,"prefs":{"PurchasedItem":"AQAAAAA="}})"
      << "\n"
      << R"({"t":15.5,"tap":"B"})"
      << "\n"
      << R"({"t":15.5,"set":"GlobalConstant.ammoCount","value":5})"
      << "\n"
      << R"({"t":15.6,"axis":"Mouse Y","value":-0.6})"
      << "\n"
      << R"({"t":15.65,"axis":"Mouse Y","value":0})"
      << "\n"
      << R"({"t":16.2,"key":"V","down":true})"
      << "\n"
      << R"({"t":18,"key":"V","down":false})"
      << "\n"
      << ProbeLine(16.8, "MainCamera") << PlaceLine(22, "Player", {far.x + 1, far.y + 0.2, far.z - 3});
    const std::string session = s.str();
    GameExit dry = Run("dry.jsonl", session, 17);
    // Eight units down the crosshair's line (short of the plaza's fountain), as the camera looks when
    // the first round leaves.
    const json eye = ProbeAt(dry, "MainCamera", 16.8);
    const double pitch = eye["euler"][0].get<double>() * M_PI / 180,
                 yaw = eye["euler"][1].get<double>() * M_PI / 180;
    const Point from = At(eye);
    const Point target{from.x + 8 * std::sin(yaw) * std::cos(pitch), start.y,
                       from.z + 8 * std::cos(yaw) * std::cos(pitch)};

    // An officer stands in the line of fire when the shots come.
    GameExit run = Run("population.jsonl", session + PlaceLine(16.1, "Guard Officer", target), 30);
    const std::vector<CountChange> changes = CountChanges(run);
    ASSERT_FALSE(changes.empty());

    int previous = 0, deaths = 0, removals = 0, creations = 0;
    double lastCreation = -10;
    for (const CountChange& c : changes) {
        SCOPED_TRACE("at " + std::to_string(c.t) + " s: " + std::to_string(c.count));
        EXPECT_LE(c.count, kCap);
        EXPECT_GE(c.count, 0);
        if (c.count > previous) {
            EXPECT_EQ(c.count, previous + 1) << "one newcomer at a time";
            EXPECT_GE(c.t - lastCreation, 1.99) << "two seconds apart at least";
            EXPECT_FALSE(c.death);
            lastCreation = c.t;
            ++creations;
        } else if (c.death) {
            EXPECT_EQ(c.count, previous - 1);
            EXPECT_GT(c.t, 16.2);
            EXPECT_LT(c.t, 17.5);
            ++deaths;
        } else {
            // Wanderers may stray past the remover's reach on their own; the player's move leaves
            // the first crowd behind at once.
            if (c.t >= 22 && c.t < 23) ++removals;
        }
        previous = c.count;
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_GE(removals, 1);
    EXPECT_GE(creations, kCap + 2) << "the cap is reached, and refilled after the death and the removal";
    // Full before the shots.
    const auto full =
        std::find_if(changes.begin(), changes.end(), [](const CountChange& c) { return c.count == kCap; });
    ASSERT_NE(full, changes.end());
    EXPECT_LT(full->t, 16.0);
}

TEST_F(PopulationRun, APostedOfficerStandsStillUntilHisActivatorArmsHimThenHunts) {
    GameExit find = Find({"Post1", "GunShopingPoint", "Player"});
    const Point post = At(ProbeAt(find, "Post1", 1.0 / 30));
    const Point shop = At(ProbeAt(find, "GunShopingPoint", 1.0 / 30));
    const std::string playerName = ProbeAt(find, "Player", 1.0 / 30)["object"];
    ASSERT_LT(FlatDistance(post, shop), 6) << "the first officer stands beside the first gun shop";

    // Ten units along the pavement from the officer, clear of the activator; then at the shop
    // front, inside it; then twenty units down the street.
    const Point beside{post.x + 10, post.y + 0.2, post.z - 3};
    const Point atShop{shop.x, shop.y + 0.2, shop.z - 3};
    const Point down{post.x + 24, post.y + 0.2, post.z - 7};
    std::string script =
        PlaceLine(2, "Player", beside) + PlaceLine(10, "Player", atShop) + PlaceLine(14, "Player", down);
    for (int t = 3; t <= 20; ++t) script += ProbeLine(t, "Guard Officer");
    GameExit run = Run("post.jsonl", script, 20);

    const json standing = ProbeAt(run, "Guard Officer", 3);
    const Point stand = At(standing);
    EXPECT_LT(FlatDistance(stand, post), 0.1);
    for (int t = 4; t <= 10; ++t) {
        SCOPED_TRACE("before arming, at " + std::to_string(t) + " s");
        const json o = ProbeAt(run, "Guard Officer", t);
        EXPECT_LT(FlatDistance(At(o), stand), 0.01) << "never moves";
        EXPECT_NEAR(o["euler"][1].get<double>(), standing["euler"][1].get<double>(), 0.01) << "never turns";
    }
    // No shot is fired before the player walks in. Every struck object is logged by name; in this
    // street his rounds strike the player or the buildings behind.
    int shotsBefore = 0, shotsAfter = 0;
    for (const std::string& struck : {playerName, std::string("Building")}) {
        for (double t : LogTimes(run, struck)) (t < 10 ? shotsBefore : shotsAfter) += 1;
    }
    EXPECT_EQ(shotsBefore, 0);
    EXPECT_GE(shotsAfter, 5) << "armed, he fires on the player";

    // Armed: he turns on the player at the shop front...
    const double bearing = std::atan2(atShop.x - post.x, atShop.z - post.z) * 180 / M_PI;
    const double facing = ProbeAt(run, "Guard Officer", 11)["euler"][1].get<double>();
    EXPECT_NEAR(std::remainder(facing - bearing, 360.0), 0, 5);
    EXPECT_LT(FlatDistance(At(ProbeAt(run, "Guard Officer", 13)), post), 0.1)
        << "in range, he holds his ground";
    // ...and runs after the player down the street, stopping at shooting range.
    const Point chased = At(ProbeAt(run, "Guard Officer", 20));
    EXPECT_GT(FlatDistance(chased, post), 10);
    EXPECT_LT(FlatDistance(chased, down), 9);
}

// The player stands in the street eight units in front of the first post. A posted officer armed by
// his activator, and a patrolling officer told of gunfire, each shoot from where they stop; their
// rounds must reach the player, not the buildings behind them.
TEST_F(PopulationRun, ArmedOfficersInRangeHitAPlayerInTheOpen) {
    GameExit find = Find({"Post1", "GunShopingPoint"});
    const Point post = At(ProbeAt(find, "Post1", 1.0 / 30));
    const Point shop = At(ProbeAt(find, "GunShopingPoint", 1.0 / 30));
    const Point open{post.x, post.y + 0.2, post.z - 8};
    struct Case {
        const char* what;
        std::string script;
    };
    const Case cases[] = {
        {"posted officer",
         PlaceLine(2, "Player", {shop.x, shop.y + 0.2, shop.z - 3}) + PlaceLine(3, "Player", open)},
        {"patrolling officer",
         PlaceLine(1, "Player", open) + R"({"t":1.5,"spawn":"Patrol Officer","name":"Cop","pos":[)" +
             std::to_string(open.x - 9) + "," + std::to_string(post.y) + "," + std::to_string(open.z) +
             "]}\n" + R"({"t":3,"set":"GlobalConstant.policeManActive","value":true})" + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameExit run = Run("shots.jsonl", c.script, 12);
        double health = 100;
        for (const auto& [t, value] : Changes(run, "playerHealth")) {
            if (t < 12) health = value.get<double>();
        }
        EXPECT_LE(health, 90) << "five rounds or more reach the player in the open";
    }
}

}  // namespace
}  // namespace hc::test
