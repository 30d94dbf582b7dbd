// The way from launch to play in the real game, headless: the splash, the intro and its skip,
// starting over, buying a character, play in the character's scene and the more-games switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameBinary.h"
#include "platform/net/support/TestHttpServer.h"

namespace hc::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Tests launch the game with a start scene, a length and usually a script of JSON lines, then
// judge it by the trace it leaves, without touching its objects directly. Script lines name a
// frame "f" or a time "t" and press buttons, tap keys, store values or probe objects. The helpers
// turn the trace into answers: when a scene load was asked for, what a probe saw, and what a
// stored key last held. A probe must be in the script before its result can be looked up, and the
// run must be long enough to reach it. Most tests go through Run, while the more-games test chains
// runs that share one save.
class LaunchRun : public GameRunTest {
  protected:
    GameExit Run(std::vector<std::string> args, const std::string& script = "") {
        if (!script.empty()) args.insert(args.end(), {"--script", Write("run.jsonl", script)});
        GameExit run = RunGame(dir_, std::move(args));
        // A bad exit is recorded without stopping, since a fatal assertion cannot be used in a
        // function that returns a value; the trace checks that follow still run.
        EXPECT_EQ(run.code, 0) << run.errors;
        return run;
    }

};

// Frames (trace "f") that asked for a load of `scene`.
std::vector<int> LoadFrames(const GameExit& run, const std::string& scene) {
    // One entry is kept per request, so comparing with a single-element vector proves both the
    // frame and that the scene was asked for just once.
    std::vector<int> frames;
    for (const json& line : run.trace) {
        // Indexing a const json object with a missing key is undefined, so the key is tested
        // before it is read.
        if (!line.contains("loads")) continue;
        for (const json& name : line["loads"]) {
            if (name == scene) frames.push_back(line["f"].get<int>());
        }
    }
    return frames;
}

// The probe of `name` taken in frame `f`.
json ProbeInFrame(const GameExit& run, const std::string& name, int f) {
    // The first match wins, and the key checks come before the lookup so that lines without this
    // probe are passed over.
    for (const json& line : run.trace) {
        if (line["f"] == f && line.contains("probe") && line["probe"].contains(name))
            return line["probe"][name];
    }
    ADD_FAILURE() << "no probe of " << name << " in frame " << f;
    // The failure is already recorded; an empty object still lets the caller index the result,
    // which then gives null.
    return json::object();
}

// The value a stored key took last in the run (null when deleted, absent when never written).
json LastPref(const GameExit& run, const std::string& key) {
    // A default json is null, so a key that never appears gives the same result as a deleted one.
    json value;
    for (const json& line : run.trace) {
        // Later lines overwrite earlier ones, leaving the final value. Values stored by the script
        // count too, so a null after the script stored 900 means the key was deleted.
        if (line.contains("prefs") && line["prefs"].contains(key)) value = line["prefs"][key];
    }
    return value;
}

TEST_F(LaunchRun, TheGameStartsAtTheSplashWhichOpensTheMenuOnFrame201) {
    // The four frames beyond 201 give the requested menu time to become the current scene by the
    // last trace line.
    GameExit run = Run({"--frames", "205"});
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace[1]["scene"], "Splash");
    EXPECT_EQ(LoadFrames(run, "Menu"), std::vector<int>{201});
    EXPECT_EQ(run.trace.back()["scene"], "Menu");

    // The menu's quit button ends the run.
    GameExit quit = Run({"--scene", "Menu", "--frames", "100"}, "{\"f\":5,\"ui\":\"btnQuit\"}\n");
    // Pressed in frame 5, the button must stop the run at once; without it the trace would go on
    // towards the limit of 100.
    EXPECT_LE(quit.trace.back()["f"].get<int>(), 6);
}

TEST_F(LaunchRun, EscapeBacksOutOfEveryMenuPanel) {
    // Panels are opened and escaped in turn, with two frames from each Escape to its probes.
    // Settings opens at 3 and closes at 5; the panel behind btnPlay opens at 8 and closes at 10.
    // The script stores no coins, so the purchase at 17 is refused and leaves the error panel over
    // the selection for the last two Escapes.
    GameExit run = Run({"--scene", "Menu", "--frames", "40"},
                       "{\"t\":0,\"prefs\":{\"purchaseItem\":0}}\n"
                       "{\"f\":3,\"ui\":\"btnSetting\"}\n{\"f\":5,\"tap\":\"Escape\"}\n"
                       "{\"f\":7,\"probe\":\"settingPannel\"}\n{\"f\":7,\"probe\":\"MainMenu\"}\n"
                       "{\"f\":8,\"ui\":\"btnPlay\"}\n{\"f\":10,\"tap\":\"Escape\"}\n"
                       "{\"f\":12,\"probe\":\"lostDataPannel\"}\n"
                       "{\"f\":13,\"ui\":\"PlayPrevious\"}\n{\"f\":15,\"ui\":\"BtnNext\"}\n"
                       "{\"f\":17,\"ui\":\"buyButton\"}\n{\"f\":19,\"tap\":\"Escape\"}\n"
                       "{\"f\":21,\"probe\":\"errorPannel\"}\n{\"f\":21,\"probe\":\"selectionPannel\"}\n"
                       "{\"f\":22,\"tap\":\"Escape\"}\n"
                       "{\"f\":24,\"probe\":\"selectionPannel\"}\n{\"f\":24,\"probe\":\"MainMenu\"}\n");
    EXPECT_FALSE(ProbeInFrame(run, "settingPannel", 7)["found"]);
    EXPECT_TRUE(ProbeInFrame(run, "MainMenu", 7)["found"]);
    EXPECT_FALSE(ProbeInFrame(run, "lostDataPannel", 12)["found"]);
    EXPECT_FALSE(ProbeInFrame(run, "errorPannel", 21)["found"]) << "the error panel closes first";
    // Together with the check above, this shows that one Escape closes one layer; the second one,
    // at frame 22, returns to the main menu.
    EXPECT_TRUE(ProbeInFrame(run, "selectionPannel", 21)["found"]);
    EXPECT_FALSE(ProbeInFrame(run, "selectionPannel", 24)["found"]);
    EXPECT_TRUE(ProbeInFrame(run, "MainMenu", 24)["found"]);
}

TEST_F(LaunchRun, AFreshInstallWatchesTheWholeIntroAndLaterRunsMaySkipIt) {
    // No isFirstTimeRun value is stored beforehand, which is what makes this run count as a first
    // one.
    GameExit fresh = Run({"--scene", "Intro", "--frames", "1000"}, "{\"f\":2,\"probe\":\"btnSkip\"}\n");
    EXPECT_FALSE(ProbeInFrame(fresh, "btnSkip", 2)["found"]) << "no skip on the first run";
    const std::vector<int> played = LoadFrames(fresh, "GamePlay");
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_GT(played[0], 700) << "the intro plays to its end before loading";
    // The finished intro leaves the value 1, the same value the second run is given to make the
    // skip button appear.
    EXPECT_EQ(LastPref(fresh, "isFirstTimeRun"), 1);

    GameExit again = Run({"--scene", "Intro", "--frames", "90"},
                         "{\"t\":0,\"prefs\":{\"isFirstTimeRun\":1}}\n"
                         "{\"f\":2,\"probe\":\"btnSkip\"}\n"
                         "{\"f\":5,\"ui\":\"btnSkip\"}\n");
    EXPECT_TRUE(ProbeInFrame(again, "btnSkip", 2)["found"]);
    // The press counts as the first of the 81 frames.
    EXPECT_EQ(LoadFrames(again, "GamePlay"), std::vector<int>{85});
}

TEST_F(LaunchRun, StartingOverErasesProgressBeforeTheSelectionShowsWhileContinueKeepsIt) {
    // Both runs begin from the same save, so any difference between them comes from the button
    // pressed.
    const std::string saved = "{\"t\":0,\"prefs\":{\"coins\":900,\"Ammo\":30,\"purchaseItem\":2}}\n";
    GameExit over = Run({"--scene", "Menu", "--frames", "8"}, saved +
                                                                  "{\"f\":3,\"ui\":\"btnPlay\"}\n"
                                                                  "{\"f\":4,\"ui\":\"btnYes\"}\n"
                                                                  "{\"f\":4,\"probe\":\"totalCoins\"}\n");
    // Probed right after the press, before the screen's own frame: what it showed on opening.
    EXPECT_EQ(ProbeInFrame(over, "totalCoins", 4)["number"], 0);
    // The script stored 900 and 30, so null here means that the keys were erased, not merely set
    // to zero.
    EXPECT_TRUE(LastPref(over, "coins").is_null());
    EXPECT_TRUE(LastPref(over, "Ammo").is_null());
    EXPECT_EQ(LastPref(over, "purchaseItem"), 2) << "never written: owned characters stay";

    // Continuing needs no confirmation: one press opens the selection, and the same frame's probe
    // already shows the stored balance.
    GameExit kept = Run({"--scene", "Menu", "--frames", "8"}, saved +
                                                                  "{\"f\":3,\"ui\":\"PlayPrevious\"}\n"
                                                                  "{\"f\":3,\"probe\":\"totalCoins\"}\n");
    EXPECT_EQ(ProbeInFrame(kept, "totalCoins", 3)["number"], 900);
    EXPECT_EQ(LastPref(kept, "coins"), 900);
}

TEST_F(LaunchRun, ABalanceEqualToThePriceOpensTheErrorPanelAndOneCoinMoreBuys) {
    // The price must be strictly below the balance: 1500 against 1500 is refused, 1501 succeeds.
    // The error panel is cancelled at frame 9 and the extra coin stored at 10, so the second press
    // at 11 meets a clear screen and the new balance.
    GameExit run = Run({"--scene", "Menu", "--frames", "16"},
                       "{\"t\":0,\"prefs\":{\"coins\":1500}}\n"
                       "{\"f\":3,\"ui\":\"PlayPrevious\"}\n"
                       "{\"f\":5,\"ui\":\"BtnNext\"}\n"
                       "{\"f\":6,\"probe\":\"priceText\"}\n"
                       "{\"f\":7,\"ui\":\"buyButton\"}\n"
                       "{\"f\":8,\"probe\":\"errorPannel\"}\n"
                       "{\"f\":9,\"ui\":\"btnCancel\"}\n"
                       "{\"f\":10,\"prefs\":{\"coins\":1501}}\n"
                       "{\"f\":11,\"ui\":\"buyButton\"}\n"
                       "{\"f\":12,\"probe\":\"selectButton\"}\n"
                       "{\"f\":12,\"probe\":\"errorPannel\"}\n");
    EXPECT_EQ(ProbeInFrame(run, "priceText", 6)["number"], 1500);
    EXPECT_TRUE(ProbeInFrame(run, "errorPannel", 8)["found"]);
    // 1501 - 1500 = 1, so the full price was taken exactly once.
    EXPECT_EQ(LastPref(run, "coins"), 1);
    EXPECT_EQ(LastPref(run, "purchaseItem"), 1);
    EXPECT_TRUE(ProbeInFrame(run, "selectButton", 12)["found"]);
    EXPECT_FALSE(ProbeInFrame(run, "errorPannel", 12)["found"]);
}

TEST_F(LaunchRun, CharacterZeroPlaysTheHarbourSceneAndTheOthersTheCity) {
    struct Case {
        // Number of BtnNext presses, which is also the character index expected under the stored
        // key "Player".
        int steps;
        const char* scene;
    };
    for (const Case& c : {Case{0, "GamePlay 2"}, Case{1, "GamePlay"}}) {
        SCOPED_TRACE(c.scene);
        // Storing purchaseItem as 1 makes the second character owned, so selectButton works for
        // both cases without a purchase.
        std::string script = "{\"t\":0,\"prefs\":{\"purchaseItem\":1}}\n{\"f\":3,\"ui\":\"PlayPrevious\"}\n";
        if (c.steps > 0) script += "{\"f\":5,\"ui\":\"BtnNext\"}\n";
        script += "{\"f\":7,\"ui\":\"selectButton\"}\n";
        GameExit run = Run({"--scene", "Menu", "--frames", "200"}, script);
        const std::vector<int> loads = LoadFrames(run, c.scene);
        // Fatal, because loads[0] is read below; a failure here also ends the loop before any
        // later case.
        ASSERT_EQ(loads.size(), 1u);
        // The bar reaches nine tenths about 180 frames after the press.
        EXPECT_NEAR(loads[0], 7 + 180, 2);
        EXPECT_EQ(run.trace.back()["scene"], c.scene);
        EXPECT_EQ(LastPref(run, "Player"), c.steps);
    }
}

TEST_F(LaunchRun, AConfigurationSayingNoHidesBothMoreGamesPanelsOnTheNextLoad) {
    TestHttpServer server;
    std::string document = "<plist><dict><key>CanshowCustomPopup</key><string>NO</string>";
    for (int i = 1; i <= 7; ++i) {
        const std::string n = std::to_string(i);
        // The game addresses are only compared as stored text, while the image addresses point
        // back at the local server.
        document += "<key>Game" + n + "Url</key><string>https://example.org/g" + n + "</string>";
        document += "<key>Image" + n + "Url</key><string>" + server.Url("/icon" + n + ".png") + "</string>";
    }
    server.Add("/more.plist", {200, {}, document + "</dict></plist>", {}});
    const std::string settings =
        Write("settings.json", "{\"more_games_url\":\"" + server.Url("/more.plist") + "\"}");
    const std::string allowed = "{\"t\":0,\"prefs\":{\"CanshowCustomPopup\":\"YES\"}}\n";

    const std::string save = (dir_ / "prefs.db").string();
    // A run on a save of its own: the next run reads what this one stored.
    auto runOnSave = [&](std::vector<std::string> args, const std::string& script) {
        const fs::path trace = dir_ / "saved.jsonl";
        args.insert(args.end(), {"--prefs", save, "--trace", trace.string(), "--script",
                                 Write("saved.jsonl.in", script)});
        GameExit run = RunGame(dir_, std::move(args), false);
        EXPECT_EQ(run.code, 0) << run.errors;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) run.trace.push_back(json::parse(line));
        return run;
    };

    GameExit before = runOnSave({"--scene", "Menu", "--frames", "4"},
                                allowed + "{\"f\":3,\"probe\":\"MoreGamesForMenu\"}\n");
    EXPECT_TRUE(ProbeInFrame(before, "MoreGamesForMenu", 3)["found"])
        << "shown while the stored switch says YES";

    // The splash asks at once; the run goes on long enough for the local answer to arrive.
    GameExit fetch = runOnSave({"--frames", "3000", "--settings", settings}, "");
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(server.Requests().empty());
    EXPECT_EQ(server.Requests().front(), "/more.plist");
    EXPECT_EQ(LastPref(fetch, "CanshowCustomPopup"), "NO");
    // The seventh pair closes the document, so finding it stored shows that reading went past the
    // switch to the end of the list.
    EXPECT_EQ(LastPref(fetch, "Game7Url"), "https://example.org/g7");

    // This script stores nothing, so the hidden panel can only come from the NO that the fetching
    // run left in the save.
    GameExit next =
        runOnSave({"--scene", "Menu", "--frames", "4"}, "{\"f\":3,\"probe\":\"MoreGamesForMenu\"}\n");
    EXPECT_FALSE(ProbeInFrame(next, "MoreGamesForMenu", 3)["found"]);

    // The game-end screen shows its slots 3 s after play ends, unless the switch says otherwise.
    for (const char* show : {"YES", "NO"}) {
        SCOPED_TRACE(show);
        GameExit end = Run({"--scene", "GamePlay", "--seconds", "5"},
                           std::string("{\"t\":0,\"prefs\":{\"CanshowCustomPopup\":\"") + show + "\"}}\n" +
                               "{\"t\":0.5,\"set\":\"GlobalConstant.isGameOver\",\"value\":true}\n"
                               "{\"t\":4.5,\"probe\":\"gameOver\"}\n"
                               "{\"t\":4.5,\"probe\":\"MoreGamesSlot1\"}\n");
        // The end screen itself must be up, otherwise a missing slot would prove nothing about the
        // switch.
        ASSERT_TRUE(ProbeAt(end, "gameOver", 4.5)["found"]);
        EXPECT_EQ(ProbeAt(end, "MoreGamesSlot1", 4.5)["found"], std::string(show) == "YES");
    }
}

}  // namespace
}  // namespace hc::test
