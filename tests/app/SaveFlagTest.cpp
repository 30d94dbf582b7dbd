// The real game binary given a --prefs path that is not a save: a one-line message, exit code 2,
// and nothing at the path renamed or changed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameBinary.h"

namespace {

namespace fs = std::filesystem;

// Starts the game for two frames with a --prefs value that cannot be a save, and checks how it
// stops and what it leaves behind. The test fills a folder with one entry of each refused kind,
// lists it with Names, then runs each case and compares the listing again.
hc::test::GameExit RunWithPrefs(const fs::path& dir, const std::string& prefs) {
    return hc::test::RunGame(dir, {"--frames", "2", "--prefs", prefs}, false);
}

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so without sorting two equal listings could compare as
    // different.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SaveFlagTest, APathThatIsNotASaveStopsTheRunWithOneLineAndChangesNothing) {
    const fs::path dir = fs::temp_directory_path() / ("hc_prefs_" + std::to_string(getpid()));
    fs::create_directories(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    // A link to /dev/null gives the folder a device entry without the privileges that creating a
    // device node needs.
    fs::create_symlink("/dev/null", dir / "device");
    std::ofstream(dir / "notes.txt") << "not a save";
    // Taken after the last entry is made, so a later difference comes from a run.
    const std::vector<std::string> before = Names(dir);

    struct Case {
        std::string prefs;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"", "--prefs names no file"},
        {"folder", "it is a folder"},
        {"pipe", "it is a named pipe"},
        {"device", "it is a device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("--prefs '" + c.prefs + "'");
        const hc::test::GameExit exit = RunWithPrefs(dir, c.prefs);
        EXPECT_EQ(exit.code, 2) << exit.errors;
        EXPECT_EQ(exit.errors.rfind("harborcity: ", 0), 0u) << exit.errors;
        EXPECT_NE(exit.errors.find(c.says), std::string::npos) << exit.errors;
        EXPECT_EQ(std::count(exit.errors.begin(), exit.errors.end(), '\n'), 1) << exit.errors;
        EXPECT_EQ(Names(dir), before);
    }
    // Equal names would not reveal an entry replaced by a regular file, so the kinds are checked
    // too.
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
    // Removes the link itself, not the device it points to.
    fs::remove_all(dir);
}

}  // namespace
