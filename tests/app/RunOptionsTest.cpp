// The command line and settings file, parsed in-process: what is refused, and what the user reads.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/RunOptions.h"
#include "app/SettingsFile.h"

namespace hc {
namespace {

namespace fs = std::filesystem;

// Runs the command line parser and the settings reader inside the test process and checks the exit
// code, options and text that come back. ParseArgs gives ParseRunOptions two string streams and
// gathers the result in one Parse, where an empty exit means carry on and a number is the code to
// stop with. SettingsFileTest adds a temporary folder, so that settings can also arrive through
// --settings as real paths, while its last test hands text straight to ApplySettings.
struct Parse {
    std::optional<int> exit;
    RunOptions options;
    std::string out, err;
};

Parse ParseArgs(std::vector<std::string> args) {
    Parse p;
    std::ostringstream out, err;
    // The options are filled in place, but the text sits in the local streams until the call is
    // over, so it is copied out afterwards.
    p.exit = ParseRunOptions(std::move(args), p.options, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

TEST(RunOptionsTest, NumbersAreFiniteInRangeAndOfTheirKind) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The first case pins the whole message with its range; the other frame cases look only for
    // the part they share.
    const char* frames = "--frames 1e3: must be a whole number of frames from 1 to 1000000000";
    const Case cases[] = {
        {{"--frames", "1e3"}, frames},
        {{"--frames", "2.5"}, "must be a whole number of frames"},
        {{"--frames", "nan"}, "must be a whole number of frames"},
        {{"--frames", "1e30"}, "must be a whole number of frames"},
        {{"--frames", "99999999999999999999999"}, "must be a whole number of frames"},
        {{"--frames", "0"}, "must be a whole number of frames"},
        {{"--frames", "-3"}, "must be a whole number of frames"},
        {{"--frames", "5x"}, "must be a whole number of frames"},
        {{"--seconds", "-1"}, "--seconds -1: must be a positive number of seconds"},
        {{"--seconds", "nan"}, "must be a positive number of seconds"},
        {{"--seconds", "inf"}, "must be a positive number of seconds"},
        {{"--seconds", "0"}, "must be a positive number of seconds"},
        {{"--seconds", "1e30"}, "must be a positive number of seconds"},
        {{"--dt", "nan"}, "--dt nan: must be a frame time from 0.001 to 0.333 seconds"},
        {{"--dt", "1"}, "must be a frame time"},
        {{"--dt", "0"}, "must be a frame time"},
        {{"--seed", "-1"}, "--seed -1: must be a whole number from 0 to 18446744073709551615"},
        {{"--seed", "1.5"}, "must be a whole number"},
        {{"--seed", ""}, "--seed \"\": must be a whole number"},
        {{"--control-mode", "mouse"}, "--control-mode mouse: must be keyboard or touch"},
    };
    for (const Case& c : cases) {
        // Reads two arguments, so each case needs a flag and a value, even if the value is empty.
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        Parse p = ParseArgs(c.args);
        EXPECT_EQ(p.exit, 2);
        EXPECT_NE(p.err.find(c.says), std::string::npos) << p.err;
        // The first newline must also be the last character. Empty text would pass too, since both
        // sides become npos, but the search above has already failed then.
        EXPECT_EQ(p.err.find('\n'), p.err.size() - 1) << "one line";
        EXPECT_LT(p.err.size(), 120u) << p.err;
    }
}

// The seed is the largest 64-bit value, which a parser going through double would round up to 2^64
// and lose. The frame time is compared exactly, so it must be the float nearest to 0.02.
TEST(RunOptionsTest, GoodNumbersAreTaken) {
    Parse p = ParseArgs(
        {"--frames", "1000", "--dt", "0.02", "--seed", "18446744073709551615", "--scene", "GamePlay 2"});
    ASSERT_EQ(p.exit, std::nullopt) << p.err;
    EXPECT_EQ(p.options.frames, 1000);
    EXPECT_EQ(p.options.dt, 0.02f);
    EXPECT_EQ(p.options.seed, UINT64_MAX);
    EXPECT_EQ(p.options.scene, "GamePlay 2");
    p = ParseArgs({"--seconds", "2.5"});
    ASSERT_EQ(p.exit, std::nullopt) << p.err;
    EXPECT_EQ(p.options.seconds, 2.5);
}

TEST(RunOptionsTest, AnUnknownSceneIsRefusedNamingTheScenes) {
    Parse p = ParseArgs({"--scene", "Nowhere"});
    EXPECT_EQ(p.exit, 2);
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test
    // that does not scan the rest.
    EXPECT_EQ(p.err.rfind("harborcity: --scene Nowhere: no such scene; the scenes are \"Splash\", \"Menu\", ", 0), 0u)
        << p.err;
    EXPECT_NE(p.err.find("\"GamePlay\", \"GamePlay 2\""), std::string::npos) << p.err;
}

TEST(RunOptionsTest, MessagesQuoteOnlyAShortPrefixOfLongInput) {
    const std::string huge(2'000'000, 'a');
    // The long text goes in as a flag's value, as an unknown flag and as a bare argument, since
    // each of these can end up quoted in a message.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--scene", huge}, {"--frames", huge}, {"--" + huge}, {"--control-mode", huge}, {huge}}) {
        Parse p = ParseArgs(args);
        EXPECT_EQ(p.exit, 2);
        // The failure output is cut to 300 characters as well, or a failing run would print the
        // two million.
        EXPECT_LT(p.err.size(), 300u) << p.err.substr(0, 300);
        EXPECT_NE(p.err.find("..."), std::string::npos) << p.err.substr(0, 300);
    }
}

TEST(RunOptionsTest, HelpNamesTheScenesTheSaveAndWhereTheControlsAre) {
    Parse p = ParseArgs({"--help"});
    // Help ends the run with code 0 rather than an empty exit, and its text goes to the output
    // stream, leaving the error stream empty.
    EXPECT_EQ(p.exit, 0);
    EXPECT_TRUE(p.err.empty());
    for (const char* text : {"\"GamePlay\", \"GamePlay 2\"", "the game starts in \"Splash\"", "$XDG_DATA_HOME/harbor-city/prefs.db",
                             ".local/share/harbor-city/prefs.db", "Controls section of README.md",
                             "--frames N", "--seconds SECONDS"}) {
        EXPECT_NE(p.out.find(text), std::string::npos) << text;
    }
}

class SettingsFileTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("hc_settings_" + std::to_string(::getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    fs::path dir_;
};

TEST_F(SettingsFileTest, OnlyARegularFileOfSaneSizeIsRead) {
    const std::string fifo = (dir_ / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* says;
    };
    // Write runs while this table is built, so the big file exists before the loop starts. It is
    // one byte over the limit, the smallest size that must be refused.
    const Case cases[] = {
        {fifo, "is a pipe, not a file"},  // opening it for reading would wait for a writer forever
        {dir_.string(), "is a folder, not a file"},
        {"/dev/null", "is a device, not a file"},
        {(dir_ / "missing.json").string(), "cannot read"},
        {Write("big.json", std::string(kMaxSettingsBytes + 1, ' ')), "is larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Parse p = ParseArgs({"--settings", c.path});
        EXPECT_EQ(p.exit, 2);
        EXPECT_NE(p.err.find(c.says), std::string::npos) << p.err;
        EXPECT_EQ(p.err.rfind("harborcity: --settings: ", 0), 0u) << p.err;
    }
    Parse good = ParseArgs({"--settings", Write("ok.json", R"({"control_mode":"touch","fullscreen":true})")});
    ASSERT_EQ(good.exit, std::nullopt) << good.err;
    EXPECT_EQ(good.options.controlMode, "touch");
    EXPECT_TRUE(good.options.fullscreen);
    // The file says touch and the flag after it says keyboard; the flag's value has to remain.
    Parse flagsWin = ParseArgs(
        {"--settings", Write("ok2.json", R"({"control_mode":"touch"})"), "--control-mode", "keyboard"});
    EXPECT_EQ(flagsWin.options.controlMode, "keyboard");
}

TEST_F(SettingsFileTest, MessagesQuoteOnlyAShortPrefixOfTheFile) {
    const std::string longKey(900'000, 'k');
    // The long key appears as an unknown top-level key, in a string that is cut off before its
    // closing quote, and nested under "ads", so both syntax errors and key errors must shorten
    // what they quote.
    for (const std::string& text :
         {"{\"" + longKey + "\":1}", "{\"" + longKey, "{\"ads\":{\"" + longKey + "\":{}}}"}) {
        RunOptions options;
        std::string error;
        EXPECT_FALSE(ApplySettings(text, options, &error));
        EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
    }
}

}  // namespace
}  // namespace hc
