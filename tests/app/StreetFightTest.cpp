// Fights with the city's people in the real game, headless: a fighter spawned in front of the player
// is punched to death, hits back while it fights, ends each fight 8 s after the punch that started
// it, and a pedestrian on the camera's line dies of one pistol shot.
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

constexpr double kFrame = 1.0 / 60;
// The player stands here at the start of "GamePlay", turning 10 degrees right as it punches.
constexpr double kPlayerX = 0, kPlayerY = 0.15, kPlayerZ = 27, kPunchHeading = 10 * M_PI / 180;

class StreetFight : public GameRunTest {
  protected:
    // A fighter ("Docker") spawned within the player's reach; from each press of the punch key until
    // the first fist is out it is held there, so every punch lands whatever the fight did to the two
    // of them. Held, not just put back: a fighter out of attack mode walks on towards its wander goal
    // and would step out of the fist's path, or not, as the random goal falls.
    static std::string Fight(const std::vector<double>& presses, double probeUntil) {
        const double reach = 0.8;
        const int holdFrames = 18;  // the first fist is out after a quarter of a second
        std::ostringstream at;
        at << "[" << kPlayerX + reach * std::sin(kPunchHeading) << "," << kPlayerY << ","
           << kPlayerZ + reach * std::cos(kPunchHeading) << "]";
        std::ostringstream s;
        s << R"({"t":0.9,"spawn":"Docker","name":"Fighter","pos":)" << at.str() << "}\n";
        for (double t : presses) {
            for (int f = 0; f <= holdFrames; ++f)
                s << R"({"t":)" << t + f * kFrame << R"(,"place":"Fighter","pos":)" << at.str() << "}\n";
            s << R"({"t":)" << t << R"(,"key":"X","down":true})"
              << "\n"
              << R"({"t":)" << t + 0.1 << R"(,"key":"X","down":false})"
              << "\n";
        }
        for (int f = 55; f * kFrame < probeUntil; ++f)
            s << R"({"f":)" << f << R"(,"probe":"Fighter"})"
              << "\n";
        return s.str();
    }

};

// Run times at which a probe of the fighter first showed each new hit-point value.
std::vector<std::pair<double, json>> HitPointSteps(const GameExit& run) {
    std::vector<std::pair<double, json>> steps;
    double last = 100;
    for (const auto& [t, probe] : Probes(run, "Fighter")) {
        if (!probe["found"].get<bool>()) break;
        const double hp = probe["hp"];
        if (hp != last) steps.push_back({t, probe});
        last = hp;
    }
    return steps;
}

TEST_F(StreetFight, TheTwentiethTouchOfAFistKillsAFighterAndItsFistsHurtWhileItFights) {
    const GameExit run = Play(Fight({1.0, 2.6, 4.2, 5.8, 7.4, 9.0}, 10.5), 11);

    // Every touch of the player's fist takes 5 of its 100 hit points; each of the first nineteen
    // makes it fight back.
    const auto steps = HitPointSteps(run);
    ASSERT_EQ(steps.size(), 20u);
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].second["hp"].get<double>(), 95 - 5.0 * static_cast<double>(i))
            << "touch " << i + 1;
    }
    const auto reactions = LogTimes(run, "isFighter");
    ASSERT_EQ(reactions.size(), 19u);
    const double killSeen = steps.back().first;  // probes report the frame before them
    EXPECT_LT(reactions.back(), killSeen - kFrame / 2) << "the killing touch gets no reaction";

    // The killing touch clears the fight flag and turns the ragdoll on at once; the decision pass
    // runs the death within a tenth of a second.
    const auto fight = Changes(run, "isEnemyFight");
    ASSERT_FALSE(fight.empty());
    EXPECT_EQ(fight.back().second, false);
    EXPECT_NEAR(fight.back().first, killSeen - kFrame, kFrame + 1e-3);
    ASSERT_GE(fight.size(), 2u);
    EXPECT_EQ(fight[fight.size() - 2].second, true);
    const auto probes = Probes(run, "Fighter");
    for (size_t i = 1; i < probes.size(); ++i) {
        if (std::abs(probes[i].first - killSeen) > 1e-6) continue;
        EXPECT_EQ(probes[i - 1].second["dynamicBodies"].get<double>(), 1) << "standing: only its own body";
        EXPECT_GE(probes[i].second["dynamicBodies"].get<double>(), 11) << "every bone falls";
    }
    const auto deaths = LogTimes(run, "I am dead");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_GE(deaths.front(), killSeen - kFrame - 1e-3);
    EXPECT_LE(deaths.front(), killSeen - kFrame + 0.1 + 1e-3);

    // Once punched, the fighter's fists cost the player 1 health per touch, and only then.
    const auto health = Changes(run, "playerHealth");
    ASSERT_GE(health.size(), 3u);
    const auto touches = LogTimes(run, "istriggerCall");
    double expected = 100;
    for (const auto& [t, value] : health) {
        EXPECT_GT(t, reactions.front());
        expected -= 1;
        EXPECT_EQ(value.get<double>(), expected) << "at " << t;
        bool touched = false;
        for (double touch : touches) touched = touched || std::abs(touch - t) < 1e-6;
        EXPECT_TRUE(touched) << "a health loss at " << t << " without a touch";
    }
    EXPECT_EQ(touches.size(), health.size());
}

TEST_F(StreetFight, EachPunchEndsItsOwnFightEightSecondsLater) {
    // Punches at about 0 s, 5 s and 10 s of the fight.
    const GameExit run = Play(Fight({1.0, 6.0, 11.0}, 15), 15.5);
    const auto reactions = LogTimes(run, "isFighter");
    ASSERT_GE(reactions.size(), 3u);
    std::vector<double> firstOfPress;
    for (double t : reactions) {
        if (firstOfPress.empty() || t - firstOfPress.back() > 2) firstOfPress.push_back(t);
    }
    ASSERT_EQ(firstOfPress.size(), 3u);
    EXPECT_NEAR(firstOfPress[1] - firstOfPress[0], 5, 0.1);

    // The flag goes up with the first punch, down 8 s later, up with the third punch, and the second
    // punch's own reset takes it down again 8 s after that punch: nothing merged, nothing cancelled.
    const auto fight = Changes(run, "isEnemyFight");
    ASSERT_EQ(fight.size(), 4u);
    EXPECT_EQ(fight[0].second, true);
    EXPECT_NEAR(fight[0].first, firstOfPress[0], 1e-3);
    EXPECT_EQ(fight[1].second, false);
    EXPECT_NEAR(fight[1].first, firstOfPress[0] + 8, kFrame + 1e-3);
    EXPECT_EQ(fight[2].second, true);
    EXPECT_NEAR(fight[2].first, firstOfPress[2], 1e-3);
    EXPECT_EQ(fight[3].second, false);
    EXPECT_NEAR(fight[3].first, firstOfPress[1] + 8, kFrame + 1e-3);

    // It leaves attack mode with the first reset and is back in it at the third punch.
    double attackAt = -1, calmAt = -1;
    for (const auto& [t, probe] : Probes(run, "Fighter")) {
        const bool attacking = probe["isAttack"].get<double>() != 0;
        if (attacking && attackAt < 0) attackAt = t;
        if (!attacking && attackAt > 0 && calmAt < 0) calmAt = t;
    }
    EXPECT_NEAR(attackAt, firstOfPress[0] + kFrame, kFrame + 1e-3);
    EXPECT_NEAR(calmAt, firstOfPress[0] + 8 + kFrame, kFrame + 1e-3);
}

TEST_F(StreetFight, AShotOnTheCameraLineKillsAPedestrianWithinATenth) {
    // Pistol out, the camera looking down a little, as in play.
    const std::string aim = R"({"t":0,"prefs":{"PurchasedItem":"AQAAAAA="}})"
                            "\n"
                            R"({"t":0.5,"tap":"B"})"
                            "\n"
                            R"({"t":0.5,"set":"GlobalConstant.ammoCount","value":5})"
                            "\n"
                            R"({"t":0.6,"axis":"Mouse Y","value":-0.6})"
                            "\n"
                            R"({"t":0.65,"axis":"Mouse Y","value":0})"
                            "\n"
                            R"({"t":2,"key":"V","down":true})"
                            "\n"
                            R"({"t":2.7,"probe":"MainCamera"})"
                            "\n";
    const GameExit look = Play(aim, 2.75);
    const auto eyes = Probes(look, "MainCamera");
    ASSERT_EQ(eyes.size(), 1u);
    const json& eye = eyes.front().second;
    const double pitch = eye["euler"][0].get<double>() * M_PI / 180,
                 yaw = eye["euler"][1].get<double>() * M_PI / 180;
    ASSERT_GT(pitch, 0.05) << "the camera looks down";
    // Where the camera's centre line passes a person's chest, 1.2 above the pavement.
    const double eyeY = eye["pos"][1], along = (eyeY - kPlayerY - 1.2) / std::tan(pitch);
    const double x = eye["pos"][0].get<double>() + along * std::sin(yaw),
                 z = eye["pos"][2].get<double>() + along * std::cos(yaw);
    ASSERT_GT(along, 3);

    std::ostringstream s;
    // The first round leaves after the gun's first-shot delay; the pedestrian steps onto the line
    // just before, and the trigger is let go after that one round.
    s << aim << R"({"t":2.7,"spawn":"Clerk","name":"Target","pos":[)" << x << "," << kPlayerY << "," << z
      << "]}\n"
      << R"({"t":2.85,"key":"V","down":false})"
         "\n";
    const GameExit run = Play(s.str(), 3.5);
    const auto ammo = Changes(run, "ammoCount");
    ASSERT_EQ(ammo.size(), 2u);
    EXPECT_EQ(ammo.back().second, 4);
    const double shot = ammo.back().first;
    EXPECT_GT(shot, 2.7);
    const auto deaths = LogTimes(run, "I am dead");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_GE(deaths.front(), shot);
    EXPECT_LE(deaths.front(), shot + 0.1 + 1e-3);
}

}  // namespace
}  // namespace hc::test
