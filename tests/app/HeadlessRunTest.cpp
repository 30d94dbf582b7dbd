// Runs the real game binary headless, as scripts and CI do, and reads its trace.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "GameBinary.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using hc::test::GameExit;

// Gives each test its own folder and hands back the run as it ended. Unlike GameRunTest::Play it
// does not check the exit code, since several tests here expect 1 or 2; a test that needs a good
// run asserts code 0 itself.
class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hc_run_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The file name is fixed, so a second call in a test replaces the first script. Finish the
    // earlier run before writing the next.
    std::string WriteScript(const std::string& text) {
        fs::path path = dir_ / "script.jsonl";
        std::ofstream(path) << text;
        return path.string();
    }

    // Leaves `traced` at its default, so every run here starts with in-memory prefs and has its
    // trace read back.
    GameExit Run(std::vector<std::string> args) { return hc::test::RunGame(dir_, std::move(args)); }

    fs::path dir_;
};

TEST_F(HeadlessRunTest, FiveSecondsOfPlayWriteATrace) {
    GameExit r = Run({"--scene", "GamePlay", "--seconds", "5"});
    ASSERT_EQ(r.code, 0) << r.errors;
    ASSERT_FALSE(r.trace.empty());
    const json& first = r.trace.front();
    // The count is exact: a shared field added to or removed from the first trace line fails here
    // until the number is updated.
    EXPECT_EQ(first["global"].size(), 38u);
    EXPECT_EQ(first["global"]["firtFireTime"], 0.8);
    EXPECT_EQ(first["global"]["watchVideo"], 1);
    EXPECT_TRUE(first["prefs"].is_object());
    // The banner is requested once when play starts.
    int bannerLoads = 0;
    EXPECT_EQ(first["scene"], "");  // before the first scene is built
    // Starts at 1 because the first line has an empty scene name, as checked above.
    for (size_t i = 1; i < r.trace.size(); ++i) {
        const json& line = r.trace[i];
        EXPECT_EQ(line["scene"], "GamePlay");
        if (line.contains("ads")) {
            // The comparison adds 1 for a match and 0 otherwise, so repeated calls within one line
            // are all counted.
            for (const json& call : line["ads"]) bannerLoads += call == "admob.loadBanner";
        }
    }
    EXPECT_EQ(bannerLoads, 1);
}

TEST_F(HeadlessRunTest, TappingRReloadsTheScene) {
    GameExit r = Run({"--scene", "GamePlay", "--seconds", "2", "--script", WriteScript("{\"t\":1,\"tap\":\"R\"}\n")});
    ASSERT_EQ(r.code, 0) << r.errors;
    std::vector<double> loadTimes;
    for (const json& line : r.trace) {
        if (line.contains("loads")) {
            // Comparing with a one-element array also fails if two loads land in the same trace
            // line.
            EXPECT_EQ(line["loads"], json::array({"GamePlay"}));
            loadTimes.push_back(line["t"].get<double>());
        }
    }
    // The first scene's own load, then the reload asked for by R.
    ASSERT_EQ(loadTimes.size(), 2u);
    // The first load shows up at the end of frame one, 1/60 s. The reload may be 0.02 s off, a
    // little more than one frame.
    EXPECT_NEAR(loadTimes[0], 1.0 / 60, 1e-6);
    EXPECT_NEAR(loadTimes[1], 1.0, 0.02);
}

// The prefs entry at time 0 is applied early enough to show in the first trace line, before the
// scene is built. Both objects are probed in frame 2, so their positions belong to the same
// moment.
TEST_F(HeadlessRunTest, StoredCharacterIsPlacedAtTheSpawnPointWithItsHeading) {
    GameExit r = Run({"--scene", "GamePlay", "--frames", "10", "--script",
                       WriteScript("{\"t\":0,\"prefs\":{\"Player\":2}}\n"
                                   "{\"f\":2,\"probe\":\"Player\"}\n{\"f\":2,\"probe\":\"PlayerSpawn\"}\n")});
    ASSERT_EQ(r.code, 0) << r.errors;
    EXPECT_EQ(r.trace.front()["prefs"]["Player"], 2);
    // Points into r.trace, so it is valid only while `r` lives. The last line with a probe wins,
    // and that line must hold both objects.
    const json* probes = nullptr;
    for (const json& line : r.trace) {
        if (line.contains("probe")) probes = &line["probe"];
    }
    ASSERT_NE(probes, nullptr);
    const json& player = (*probes)["Player"];
    const json& spawn = (*probes)["PlayerSpawn"];
    ASSERT_TRUE(player["found"].get<bool>());
    ASSERT_TRUE(spawn["found"].get<bool>());
    EXPECT_TRUE(player["active"].get<bool>());
    // Only x and z are compared; the height may differ from the spawn point's.
    for (int axis : {0, 2}) EXPECT_NEAR(player["pos"][axis].get<double>(), spawn["pos"][axis].get<double>(), 0.05);
    EXPECT_NEAR(player["euler"][1].get<double>(), spawn["euler"][1].get<double>(), 0.01);
}

// The player is moved in frame 3 and probed in frame 4. Height is not checked, since the place is
// 3 units up and the player may have begun to fall.
TEST_F(HeadlessRunTest, SetAndPlaceActOnTheGame) {
    GameExit r = Run({"--scene", "GamePlay 2", "--frames", "20", "--script",
                       WriteScript("{\"t\":0,\"set\":\"GlobalConstant.ammoCount\",\"value\":5}\n"
                                   "{\"f\":3,\"place\":\"Player\",\"pos\":[10,3,-4]}\n"
                                   "{\"f\":4,\"probe\":\"Player\"}\n")});
    ASSERT_EQ(r.code, 0) << r.errors;
    EXPECT_EQ(r.trace.front()["global"]["ammoCount"], 5);
    for (const json& line : r.trace) {
        if (!line.contains("probe")) continue;
        EXPECT_NEAR(line["probe"]["Player"]["pos"][0].get<double>(), 10, 0.05);
        EXPECT_NEAR(line["probe"]["Player"]["pos"][2].get<double>(), -4, 0.05);
    }
}

TEST_F(HeadlessRunTest, InvalidScriptsStopWithExitCodeTwo) {
    const char* scripts[] = {
        "{\"t\":1,\"jump\":true}\n",
        "{\"t\":0,\"set\":\"GlobalConstant.noSuchField\",\"value\":1}\n",
        "{\"t\":0,\"set\":\"GlobalConstant.isGameOver\",\"value\":3}\n",
        "{\"t\":0.1,\"key\":\"NoSuchKey\",\"down\":true}\n",
        "{\"t\":0.1,\"ui\":\"btnNothing\"}\n",
    };
    // SCOPED_TRACE adds the script to a failure message; without it the loop would not tell which
    // one failed.
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        GameExit r = Run({"--frames", "30", "--script", WriteScript(script)});
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.errors.find("script line 1"), std::string::npos) << r.errors;
    }
    // An unknown scene name ends with the same code, with no script involved.
    EXPECT_EQ(Run({"--scene", "Nowhere", "--frames", "1"}).code, 2);
}

TEST_F(HeadlessRunTest, SettingsFileIsCheckedAndApplied) {
    fs::path good = dir_ / "good.json";
    std::ofstream(good) << R"({"control_mode":"touch","ads":{"video":{"result":"skipped"}}})";
    EXPECT_EQ(Run({"--frames", "3", "--settings", good.string()}).code, 0);
    fs::path bad = dir_ / "bad.json";
    // The misspelt key is what this case tests: corrected, the file would be accepted and the run
    // would not end with code 2.
    std::ofstream(bad) << R"({"contol_mode":"touch"})";
    GameExit r = Run({"--frames", "3", "--settings", bad.string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.errors.find("contol_mode"), std::string::npos) << r.errors;
}

// 1e36 still fits in a float, but its square does not, so arithmetic on it can overflow to
// infinity or NaN. Vertical is held from the same moment so that the player is also told to move,
// and the probe comes 1.4 s later.
TEST_F(HeadlessRunTest, AWildMouseValueFromAScriptLeavesThePlayerInTheCity) {
    GameExit r = Run({"--scene", "GamePlay", "--seconds", "2", "--script",
                       WriteScript("{\"t\":0.5,\"axis\":\"Mouse X\",\"value\":1e36}\n"
                                   "{\"t\":0.5,\"axis\":\"Vertical\",\"value\":1}\n"
                                   "{\"t\":1.9,\"probe\":\"Player\"}\n")});
    ASSERT_EQ(r.code, 0) << r.errors;
    const json* player = nullptr;
    for (const json& line : r.trace) {
        if (line.contains("probe")) player = &line["probe"]["Player"];
    }
    // Catches a trace without a probe before the pointer is used.
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE((*player)["found"].get<bool>());
    for (const json& v : (*player)["pos"]) {
        ASSERT_TRUE(v.is_number()) << *player;  // a position that is not a number is written as null
        EXPECT_LT(std::abs(v.get<double>()), 1000.0) << *player;
    }
}

// The parent folder is never created, so the image has nowhere to go. The expected code is 1,
// whereas the refused scripts, settings and scene names in this suite give 2.
TEST_F(HeadlessRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    GameExit r = Run({"--frames", "2", "--screenshot", (dir_ / "no such folder" / "shot.png").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.errors.find("harborcity: no screenshot was written to"), std::string::npos) << r.errors;
}

// Nothing ever writes to this pipe. Opening it for reading would normally block until a writer
// came, and RunGame would then wait for the game without end, so the refusal has to come before
// such an open.
TEST_F(HeadlessRunTest, AScriptThatIsAPipeIsRefusedAtOnce) {
    const fs::path fifo = dir_ / "script.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    GameExit r = Run({"--frames", "2", "--script", fifo.string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.errors.find("is a pipe, not a file"), std::string::npos) << r.errors;
}

// ---- the player on foot, through the real game -------------------------------------------

using hc::test::Changes;
// A complete script line with its own line break, so a test can append further lines directly. It
// applies at time 0, ahead of the key presses that follow.
constexpr const char* kOwnsPistol = "{\"t\":0,\"prefs\":{\"PurchasedItem\":\"AQAAAAA=\"}}\n";

// X stays down from 0.5 s to 4.5 s. The first punch ends near 1.9 s, which leaves ample time for
// the held key to start another before it is let go.
TEST_F(HeadlessRunTest, HoldingXPunchesForTheAttackWindowThenPunchesAgain) {
    GameExit r = Run({"--scene", "GamePlay", "--seconds", "5", "--script",
                       WriteScript("{\"t\":0.5,\"key\":\"X\",\"down\":true}\n{\"t\":4.5,\"key\":\"X\",\"down\":false}\n")});
    ASSERT_EQ(r.code, 0) << r.errors;
    auto attack = Changes(r, "isAttack");
    // Three entries are needed before indexing: punch on, punch off, punch on again.
    ASSERT_GE(attack.size(), 3u);
    EXPECT_EQ(attack[0].second, true);
    EXPECT_NEAR(attack[0].first, 0.5, 0.05);
    EXPECT_EQ(attack[1].second, false);
    EXPECT_NEAR(attack[1].first - attack[0].first, 1.4, 0.05);  // the punch stops 1.4 s after it began
    EXPECT_EQ(attack[2].second, true);                            // the held key starts the next punch
}

// V goes down at 0.6 s, so with the 0.8 s wait and 0.05 s of slack the count may not drop before
// 1.35 s. The first change is the stored 5 coming into play, and the second is the first round
// spent.
TEST_F(HeadlessRunTest, HoldingFireWaitsForTheFirstShotThenSpendsRounds) {
    GameExit r = Run({"--scene", "GamePlay", "--seconds", "3", "--script",
                       WriteScript(std::string(kOwnsPistol) +
                                   "{\"t\":0,\"prefs\":{\"Ammo\":5}}\n"  // play starts with the stored rounds
                                   "{\"t\":0.3,\"tap\":\"B\"}\n{\"t\":0.6,\"key\":\"V\",\"down\":true}\n")});
    ASSERT_EQ(r.code, 0) << r.errors;
    auto ammo = Changes(r, "ammoCount");
    ASSERT_GE(ammo.size(), 2u);
    EXPECT_EQ(ammo.front().second, 5);  // the HUD brings the stored rounds into play
    EXPECT_GE(ammo[1].first, 0.6 + 0.8 - 0.05);  // nothing leaves the gun for the first 0.8 s
    EXPECT_LT(ammo.back().second.get<int>(), 5);
}

// Same keys as the test above, but no Ammo is stored, so the gun is drawn with no rounds to spend.
TEST_F(HeadlessRunTest, FiringWithAnEmptyCountRaisesAmmoOut) {
    GameExit r = Run({"--scene", "GamePlay", "--seconds", "3", "--script",
                       WriteScript(std::string(kOwnsPistol) +
                                   "{\"t\":0.3,\"tap\":\"B\"}\n{\"t\":0.6,\"key\":\"V\",\"down\":true}\n")});
    ASSERT_EQ(r.code, 0) << r.errors;
    auto out = Changes(r, "isAmmoOut");
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front().second, true);
}

// Takes two runs, because a script is fixed before the game starts: the first only finds where the
// water is, and the second drops the player there. Placing at 1 s and waiting 6 s after the splash
// leaves about 2 s of the 9 for the fall.
TEST_F(HeadlessRunTest, FallingIntoTheHarbourEndsPlay) {
    GameExit find = Run({"--scene", "GamePlay 2", "--frames", "3", "--script", WriteScript("{\"f\":2,\"probe\":\"Water\"}\n")});
    ASSERT_EQ(find.code, 0) << find.errors;
    json water;
    for (const json& line : find.trace) {
        if (line.contains("probe")) water = line["probe"]["Water"];
    }
    ASSERT_TRUE(water["found"].get<bool>());
    const double x = water["pos"][0], y = water["pos"][1], z = water["pos"][2];
    GameExit r = Run({"--scene", "GamePlay 2", "--seconds", "9", "--script",
                       WriteScript("{\"t\":1,\"place\":\"Player\",\"pos\":[" + std::to_string(x) + "," +
                                   std::to_string(y + 3) + "," + std::to_string(z) + "]}\n")});
    ASSERT_EQ(r.code, 0) << r.errors;
    // Hitting the harbour's surface starts the delayed game over: the level reloads 6 s later.
    double splash = -1, reload = -1;
    for (size_t i = 1; i < r.trace.size(); ++i) {
        const json& line = r.trace[i];
        // Only the first line with a splash sets the time; later contacts must not move it.
        if (splash < 0 && line.contains("log")) {
            for (const json& text : line["log"]) {
                if (text == "Water Collided") splash = line["t"].get<double>();
            }
        }
        // The scene's opening load comes before the splash and is skipped by this test.
        if (splash > 0 && line.contains("loads")) reload = line["t"].get<double>();
    }
    ASSERT_GT(splash, 1.0) << "the player never touched the water";
    // With no reload the value stays -1, the difference is negative, and the check fails.
    EXPECT_NEAR(reload - splash, 6.0, 0.05);
}

}  // namespace
