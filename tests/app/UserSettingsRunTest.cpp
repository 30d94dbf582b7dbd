// The player's settings file in the real game: a key rebound on the menu's controls page is saved in
// the configuration folder, read back on the next start and drives play; a broken file starts the
// game with the defaults and says why; the progress store never sees any of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "GameBinary.h"
#include "support/ScopedEnv.h"

namespace hc::test {

namespace fs = std::filesystem;

class UserSettingsRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hc_user_settings_run_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "config");
        config_.emplace("XDG_CONFIG_HOME", (dir_ / "config").c_str());
    }
    void TearDown() override {
        config_.reset();
        fs::remove_all(dir_);
    }

    GameExit Run(const std::string& scene, double seconds, const std::string& script) {
        const fs::path path = dir_ / "script.jsonl";
        std::ofstream(path) << script;
        GameExit run = RunGame(
            dir_, {"--scene", scene, "--seconds", std::to_string(seconds), "--script", path.string()});
        EXPECT_EQ(run.code, 0) << run.errors;
        return run;
    }
    // Whether a press of `key` two seconds into play starts an attack.
    bool Punches(const std::string& key) {
        const GameExit run = Run("GamePlay", 3,
                                 R"({"t":2,"key":")" + key +
                                     R"(","down":true})"
                                     "\n"
                                     R"({"t":2.1,"key":")" +
                                     key +
                                     R"(","down":false})"
                                     "\n");
        for (const auto& [t, value] : Changes(run, "isAttack")) {
            if (value == true && t >= 2) return true;
        }
        return false;
    }
    std::string SettingsFile() const {
        std::ifstream in(dir_ / "config" / "harbor-city" / "settings.json");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::set<std::string> StoredKeys(const GameExit& run) {
        std::set<std::string> keys;
        for (size_t i = 1; i < run.trace.size(); ++i) {
            if (!run.trace[i].contains("prefs")) continue;
            for (const auto& [key, value] : run.trace[i]["prefs"].items()) keys.insert(key);
        }
        return keys;
    }

    fs::path dir_;
    std::optional<ScopedEnv> config_;
};

TEST_F(UserSettingsRun, AKeyReboundInTheMenuIsReadBackOnTheNextStartAndDrivesPlay) {
    EXPECT_TRUE(Punches("X"));
    const std::string openControls = R"({"t":1,"ui":"btnSetting"}
{"t":1.5,"ui":"btnSettingsControls"}
{"t":2,"ui":"btnKeyPunch"}
)";
    const GameExit looked = Run("Menu", 3.5, openControls);  // the same visit without the key press
    const GameExit rebound = Run("Menu", 3.5,
                                 openControls + R"({"t":2.5,"tap":"G"})"
                                                "\n");
    EXPECT_NE(SettingsFile().find(R"("Punch": "G")"), std::string::npos) << SettingsFile();
    EXPECT_EQ(StoredKeys(rebound), StoredKeys(looked));

    EXPECT_TRUE(Punches("G"));
    EXPECT_FALSE(Punches("X"));
}

TEST_F(UserSettingsRun, ABrokenSettingsFileStartsWithTheDefaultsAndSaysWhy) {
    fs::create_directories(dir_ / "config" / "harbor-city");
    std::ofstream(dir_ / "config" / "harbor-city" / "settings.json") << R"({"controls":{"keys":{"Punch":"G")";
    const GameExit run = Run("GamePlay", 1, "");
    EXPECT_NE(run.errors.find("settings.json: the settings file is not valid JSON"), std::string::npos)
        << run.errors;
    EXPECT_TRUE(Punches("X"));
}

}  // namespace hc::test
