// The play HUD in runs of the real game, headless, driven through its button names and keys:
// pausing, the out-of-ammo offer and its video, sprinting and the stamina refill, game over and
// the tutorial's first point.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameBinary.h"

namespace hc::test {

using nlohmann::json;

class HudRun : public GameRunTest {
  protected:
    // The HUD canvas's probe at frame `f` (60 frames a second).
    static json HudAt(const GameExit& run, int f) { return ProbeAt(run, "Canvas", f / 60.0); }

};

TEST_F(HudRun, PauseStopsTimeAndMutesAndTheOutOfAmmoVideoPaysTenRounds) {
    const GameExit run = Play(R"({"t":0,"ad":{"network":"video","rewarded_ready":true,"result":"finished"}}
{"f":60,"tap":"Escape"}
{"f":70,"probe":"Canvas"}
{"f":70,"probe":"pausePannel"}
{"f":80,"tap":"Return"}
{"f":90,"probe":"Canvas"}
{"f":100,"ui":"btnPause"}
{"f":110,"probe":"Canvas"}
{"f":120,"ui":"btnResume"}
{"f":130,"probe":"Canvas"}
{"f":130,"probe":"pausePannel"}
{"f":140,"set":"GlobalConstant.isAmmoOut","value":true}
{"f":150,"probe":"Canvas"}
{"f":150,"probe":"AmmoOutPannel"}
{"f":160,"ui":"btnWatchVideo"}
{"f":170,"probe":"Canvas"}
)",
                              8);
    // Escape pauses from the HUD; Return presses the pause panel's focused button, resume.
    for (int f : {70, 110}) {
        const json paused = HudAt(run, f);
        EXPECT_EQ(paused["timeScale"], 0) << f;
        EXPECT_EQ(paused["listenerVolume"], 0) << f;
        EXPECT_EQ(paused["isPause"], 1) << f;
    }
    EXPECT_TRUE(ProbeAt(run, "pausePannel", 70 / 60.0)["found"]);
    for (int f : {90, 130}) {
        EXPECT_EQ(HudAt(run, f)["timeScale"], 1) << f;
        EXPECT_EQ(HudAt(run, f)["listenerVolume"], 1) << f;
    }
    EXPECT_FALSE(ProbeAt(run, "pausePannel", 130 / 60.0)["found"]);

    // The out-of-ammo panel freezes the world (the sound stays on) until the video is chosen.
    EXPECT_EQ(HudAt(run, 150)["timeScale"], 0);
    EXPECT_EQ(HudAt(run, 150)["listenerVolume"], 1);
    EXPECT_TRUE(ProbeAt(run, "AmmoOutPannel", 150 / 60.0)["found"]);
    EXPECT_EQ(HudAt(run, 170)["timeScale"], 1);
    const auto ammo = Changes(run, "ammoCount");
    ASSERT_EQ(ammo.size(), 1u);
    EXPECT_EQ(ammo[0].second, 10);
    EXPECT_GT(ammo[0].first, 160 / 60.0);  // once the video has finished
    EXPECT_EQ(LogTimes(run, "The ad was successfully shown.").size(), 1u);
}

TEST_F(HudRun, SprintDrainsStaminaItRefillsTenEveryFiveSecondsAndDeathEndsInTheGameOverPanel) {
    std::string script = R"({"t":0,"prefs":{"Ammo":40}}
{"t":1,"key":"LeftShift","down":true}
{"t":1,"key":"A","down":true}
{"t":3,"key":"A","down":false}
{"t":3,"key":"LeftShift","down":false}
{"t":11,"set":"GlobalConstant.playerHealth","value":0}
{"t":13.9,"probe":"gameOver"}
{"t":14.2,"probe":"gameOver"}
{"t":14.2,"probe":"GameOverText"}
{"t":15,"probe":"GameOverText"}
)";
    const GameExit run = Play(script, 15.5);
    double lowest = 100;
    std::vector<std::pair<double, double>> rises;
    double last = 100;
    for (const auto& [t, value] : Changes(run, "playerStamina")) {
        const double v = value.get<double>();
        if (v < lowest) lowest = v;
        if (v > last) rises.emplace_back(t, v - last);
        last = v;
    }
    // About 0.2 a frame for two seconds of sprinting.
    EXPECT_NEAR(lowest, 100 - 120 * 0.2, 1.5);
    ASSERT_GE(rises.size(), 2u);
    EXPECT_NEAR(rises[0].first, 5, 0.1);
    EXPECT_NEAR(rises[0].second, 10, 1e-3);
    EXPECT_NEAR(rises[1].first, 10, 0.1);

    const auto over = Changes(run, "isGameOver");
    ASSERT_FALSE(over.empty());
    EXPECT_EQ(over[0].second, true);
    EXPECT_FALSE(ProbeAt(run, "gameOver", 13.9)["found"]);  // 3 s after the death
    EXPECT_TRUE(ProbeAt(run, "gameOver", 14.2)["found"]);
    // The message types one letter every 0.2 s; the live ammunition was stored at the death.
    EXPECT_LT(ProbeAt(run, "GameOverText", 14.2)["letters"], ProbeAt(run, "GameOverText", 15)["letters"]);
    bool stored = false;
    for (const json& line : run.trace) {
        if (line["t"].get<double>() > 11 && line.contains("prefs") && line["prefs"].value("Ammo", -1) == 40)
            stored = true;
    }
    EXPECT_TRUE(stored);
}

TEST_F(HudRun, TutorialPointStopsThePlayerAndTypesItsSentencesUntilTheLastContinue) {
    const GameExit run = Play(R"({"t":0.5,"key":"A","down":true}
{"t":2.1,"key":"A","down":false}
{"t":2.2,"key":"W","down":true}
{"t":3.6,"probe":"Player"}
{"t":3.6,"probe":"sentence"}
{"t":4.6,"probe":"Player"}
{"t":4.6,"probe":"sentence"}
{"t":4.7,"ui":"btnContinue"}
{"t":4.8,"probe":"sentence"}
{"t":4.9,"ui":"btnSkip"}
{"t":5,"probe":"sentence"}
{"t":5.1,"ui":"btnContinue"}
{"t":5.3,"ui":"btnSkip"}
{"t":5.5,"ui":"btnContinue"}
{"t":7,"probe":"Player"}
)",
                              7.5);
    const auto guide = Changes(run, "isguide");
    ASSERT_EQ(guide.size(), 2u);
    EXPECT_EQ(guide[0].second, true);
    EXPECT_LT(guide[0].first, 3.5);
    EXPECT_EQ(guide[1].second, false);
    EXPECT_NEAR(guide[1].first, 5.5, 0.02);  // the third continue

    // Held in place while the sentence types itself, a letter a frame; walking again afterwards.
    EXPECT_LT(FlatDistance(At(ProbeAt(run, "Player", 3.6)), At(ProbeAt(run, "Player", 4.6))), 0.01);
    EXPECT_GT(FlatDistance(At(ProbeAt(run, "Player", 4.6)), At(ProbeAt(run, "Player", 7))), 1);
    const double first = ProbeAt(run, "sentence", 3.6)["letters"];
    EXPECT_GT(first, 10);
    EXPECT_LT(first, ProbeAt(run, "sentence", 4.6)["letters"].get<double>());
    // The second sentence starts over and the skip shows it whole.
    EXPECT_LT(ProbeAt(run, "sentence", 4.8)["letters"], 10);
    EXPECT_GT(ProbeAt(run, "sentence", 5)["letters"], 60);
}

TEST_F(HudRun, DashboardShowsTheDrivenCarsSpeedAndGearOnlyWhileDriving) {
    std::string script = R"({"t":1,"spawn":"Sedan Red Driven","name":"Mine","pos":[-30,0.3,-30]}
{"t":1.5,"place":"Player","pos":[-31.9,0.2,-29.7]}
{"t":1.9,"probe":"tachometer"}
{"t":2,"key":"F","down":true}
{"t":2.4,"key":"F","down":false}
{"t":8,"key":"W","down":true}
{"t":10.9,"probe":"Mine"}
{"t":10.9,"probe":"speedText"}
{"t":10.9,"probe":"gearText"}
{"t":10.9,"probe":"playerControl"}
{"t":10.9,"probe":"vehicleControl"}
)";
    // The car waits where it was put while the player gets in.
    for (int f = 62; f < 480; ++f)
        script += R"({"f":)" + std::to_string(f) + R"(,"place":"Mine","pos":[-30,0.3,-30]})" + "\n";
    const GameExit run = Play(script, 11);
    EXPECT_FALSE(ProbeAt(run, "tachometer", 1.9)["found"]);
    const json car = ProbeAt(run, "Mine", 10.9);
    ASSERT_GT(car["vehicleSpeed"].get<double>(), 5);
    EXPECT_EQ(ProbeAt(run, "speedText", 10.9)["number"], static_cast<int>(car["vehicleSpeed"].get<double>()));
    EXPECT_EQ(ProbeAt(run, "gearText", 10.9)["number"], car["gear"]);
    EXPECT_TRUE(ProbeAt(run, "vehicleControl", 10.9)["found"]);
    EXPECT_FALSE(ProbeAt(run, "playerControl", 10.9)["found"]);
}

TEST_F(HudRun, RestartAndMainMenuLeaveWithTimeAndSoundBackAndTheAmmunitionStored) {
    const GameExit run = Play(R"({"t":0,"prefs":{"Ammo":40}}
{"f":60,"ui":"btnPause"}
{"f":70,"ui":"btnRestart"}
{"f":100,"probe":"Canvas"}
{"f":120,"ui":"btnPause"}
{"f":130,"ui":"btnMainMenu"}
)",
                              3);
    std::vector<std::pair<double, std::string>> loads;
    std::vector<std::pair<double, int>> ammo;
    for (const json& line : run.trace) {
        const double t = line["t"].get<double>();
        if (line.contains("loads"))
            for (const json& scene : line["loads"]) loads.emplace_back(t, scene.get<std::string>());
        if (line.contains("prefs") && line["prefs"].contains("Ammo"))
            ammo.emplace_back(t, line["prefs"]["Ammo"]);
    }
    ASSERT_EQ(loads.size(), 3u);  // the first play, the restart, the menu
    EXPECT_EQ(loads[1].second, "GamePlay");
    EXPECT_NEAR(loads[1].first, 70 / 60.0, 0.02);
    EXPECT_EQ(loads[2].second, "Menu");
    EXPECT_EQ(HudAt(run, 100)["timeScale"], 1);
    EXPECT_EQ(HudAt(run, 100)["listenerVolume"], 1);
    // Saved 40; into play (0 kept), back on pause, into the restarted play, back on pause and again
    // on leaving for the menu.
    std::vector<int> values;
    for (const auto& [t, v] : ammo) values.push_back(v);
    EXPECT_EQ(values, (std::vector<int>{40, 0, 40, 0, 40, 40}));
}

}  // namespace hc::test
