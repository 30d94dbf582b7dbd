/*
 * Saves, loads and parses the settings file and compares whole UserSettings values. The path tests
 * set environment variables for a limited scope, and the file tests work in a folder named after
 * the process and removed after each test. Two kinds of damage are kept apart: a file that cannot
 * be used gives all defaults and a single line naming it, while a bad value in a usable file costs
 * that value alone and is reported by name.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/settings/UserSettingsFile.h"
#include "support/ScopedEnv.h"

namespace hc {

namespace fs = std::filesystem;

// GoogleTest finds this function through the argument's namespace, so it has to stay in hc. A
// failed comparison then prints both settings as readable JSON.
void PrintTo(const UserSettings& settings, std::ostream* out) {
    *out << SerializeUserSettings(settings);
}

class UserSettingsFileTest : public ::testing::Test {
  protected:
    // The folder is removed but not created, so saving has to make its own directories.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hc_user_settings_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const std::string& text) {
        fs::create_directories(dir_);
        const fs::path path = dir_ / "settings.json";
        // Binary mode keeps the bytes as given, including the zero byte in one of the damaged
        // samples.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    fs::path dir_;
};

TEST_F(UserSettingsFileTest, TheFileLivesInTheConfigFolder) {
    {
        // The inner block ends this override before the next one begins.
        test::ScopedEnv config("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(DefaultUserSettingsPath(), "/cfg/harbor-city/settings.json");
    }
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules require, and the path
    // falls back to .config under HOME.
    test::ScopedEnv relative("XDG_CONFIG_HOME", "relative/dir");
    test::ScopedEnv home("HOME", "/home/p");
    EXPECT_EQ(DefaultUserSettingsPath(), "/home/p/.config/harbor-city/settings.json");
    // A null value stands for an unset variable. With neither folder usable, the path is empty.
    test::ScopedEnv noHome("HOME", nullptr);
    EXPECT_EQ(DefaultUserSettingsPath(), "");
}

TEST_F(UserSettingsFileTest, SavedSettingsReadBackTheSameAndTheWriteLeavesNoTemporaryFile) {
    // A field that the writer or the reader forgot would come back as its default and break the
    // equality below, so a new setting should be added here with a value other than its default.
    UserSettings s;
    s.fullscreen = true;
    s.vsync = false;
    s.frameRateCap = 144;
    s.keys = {{"Punch", KeyCode::G}, {"Pause", KeyCode::P}};
    s.pads = {{"Kick", GamepadButton::Back}};
    s.toggleAim = true;
    s.invertLookY = true;
    s.lookSensitivity = 2.5f;
    s.fieldOfView = 75;
    s.cameraShake = 0.25f;
    s.muteWhenUnfocused = false;
    const std::string path = (dir_ / "deep" / "harbor-city" / "settings.json").string();
    std::string error, message;
    ASSERT_TRUE(SaveUserSettings(path, s, error)) << error;
    EXPECT_EQ(LoadUserSettings(path, message), s);
    EXPECT_EQ(message, "");
    // The second save has fewer entries than the first, so a key left over from the old file would
    // show up in the comparison.
    s.keys.clear();
    ASSERT_TRUE(SaveUserSettings(path, s, error)) << error;  // replaces the old file
    EXPECT_EQ(LoadUserSettings(path, message), s);
    // Counting the regular files beside the saved one catches a temporary file left behind by
    // either save.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);

    // A missing file is a first start: defaults, nothing to say.
    EXPECT_EQ(LoadUserSettings((dir_ / "none.json").string(), message), UserSettings{});
    EXPECT_EQ(message, "");
}

TEST_F(UserSettingsFileTest, AnUnusableFileGivesTheDefaultsAndOneLineNamingIt) {
    UserSettings moved;
    moved.keys = {{"Punch", KeyCode::G}};
    const std::string whole = SerializeUserSettings(moved);
    // The samples cover an empty file, broken JSON, valid JSON that is not an object, and a file
    // cut in half. The raw bytes need an explicit length of 4 because the first is zero and would
    // end the string at once. The last sample is one byte over the size limit.
    const std::string cases[] = {"",
                                 "{",
                                 "[1,2]",
                                 "\"text\"",
                                 "not json at all",
                                 whole.substr(0, whole.size() / 2),
                                 std::string("\x00\xff\xfe{", 4),
                                 std::string(kMaxUserSettingsBytes + 1, ' ')};
    for (const std::string& text : cases) {
        std::string message;
        const std::string path = Write(text);
        EXPECT_EQ(LoadUserSettings(path, message), UserSettings{}) << text.substr(0, 30);
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find("defaults"), std::string::npos) << message;
        // The message must stay on one line, whatever the file contained.
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
    std::string message;
    // A directory at the file's path also gives the defaults, with its own reason in the message.
    fs::create_directories(dir_ / "folder.json");
    EXPECT_EQ(LoadUserSettings((dir_ / "folder.json").string(), message), UserSettings{});
    EXPECT_NE(message.find("not a regular file"), std::string::npos) << message;
}

TEST_F(UserSettingsFileTest, BadValuesKeepTheirDefaultsAndAreNamed) {
    std::string message;
    const UserSettings s = ParseUserSettings(R"({
        "window": {"vsync": "yes", "frame_rate_cap": 12, "fullscreen": true},
        "controls": {"keys": {"Punch": "G", "Kick": "G", "Sprint": "Escape", "Fly": "H", "Jump": "NoSuchKey",
                              "Crouch": "V"},
                     "pads": {"MoveForward": "a", "Kick": "guide", "Punch": "back", "Jump": "y"},
                     "toggle_sprint": true},
        "comfort": {"field_of_view": 500, "look_sensitivity": "fast", "invert_look_y": true,
                    "camera_shake": 0.5},
        "future": {"anything": 1}})",
                                             message);
    // Everything not set here must keep its default. A cap of 12 and a field of view of 500 are
    // dropped and not clamped to the nearest limit, while valid neighbours such as fullscreen
    // survive.
    UserSettings expected;
    expected.fullscreen = true;
    expected.keys = {{"Punch", KeyCode::G}};  // Kick cannot have G too, nor Crouch the aim key
    expected.pads = {{"Punch", GamepadButton::Back}};
    expected.toggleSprint = true;
    expected.invertLookY = true;
    expected.cameraShake = 0.5f;
    EXPECT_EQ(s, expected);
    for (const char* named :
         {"vsync", "frame_rate_cap", "keys.Kick", "keys.Sprint", "keys.Fly", "keys.Jump", "keys.Crouch",
          "pads.MoveForward", "pads.Kick", "pads.Jump", "field_of_view", "look_sensitivity"}) {
        EXPECT_NE(message.find(named), std::string::npos) << named << " in " << message;
    }
    // An unknown section is passed over silently, so a file with extra sections still loads
    // without a complaint.
    EXPECT_EQ(message.find("future"), std::string::npos);

    // Crouch may take X once Punch has moved away from it.
    const UserSettings swapped =
        ParseUserSettings(R"({"controls":{"keys":{"Punch":"C","Crouch":"X"}}})", message);
    EXPECT_EQ(swapped.keys,
              (std::map<std::string, KeyCode, std::less<>>{{"Crouch", KeyCode::X}, {"Punch", KeyCode::C}}));
    // The message still held the complaints of the first parse, so an empty one shows that parsing
    // clears it.
    EXPECT_EQ(message, "");
}

}  // namespace hc
