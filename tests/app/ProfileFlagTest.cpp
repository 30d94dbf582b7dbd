// --profile on the real binary: a table of every frame phase and the peak memory at exit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "GameBinary.h"
#include "platform/core/FrameProfiler.h"

namespace hc::test {
namespace {

namespace fs = std::filesystem;

struct Row {
    double median = -1, p99 = -1, max = -1;
};

// The table's rows by name, and the peak memory line's megabytes.
std::map<std::string, Row> ReadTable(const std::string& output, double& peakMegabytes) {
    std::map<std::string, Row> rows;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string name;
        Row row;
        if (line.starts_with("peak resident memory ")) {
            std::istringstream(line.substr(21)) >> peakMegabytes;
        } else if (fields >> name >> row.median >> row.p99 >> row.max) {
            rows[name] = row;
        }
    }
    return rows;
}

class ProfileFlagTest : public GameRunTest {};

TEST_F(ProfileFlagTest, AHeadlessRunPrintsEveryPhaseAndThePeakMemory) {
    const GameExit run = RunGame(dir_, {"--scene", "GamePlay", "--frames", "90", "--profile"});
    ASSERT_EQ(run.code, 0) << run.errors;
    EXPECT_THAT(run.output, testing::HasSubstr("profile over 90 frames\n"));
    double peak = 0;
    const std::map<std::string, Row> rows = ReadTable(run.output, peak);
    for (int r = 0; r < FrameProfiler::kRows; ++r) {
        const std::string name(FrameProfiler::RowName(r));
        ASSERT_TRUE(rows.contains(name)) << name << " missing from\n" << run.output;
        const Row& row = rows.at(name);
        EXPECT_GE(row.median, 0) << name;
        EXPECT_LE(row.median, row.p99) << name;
        EXPECT_LE(row.p99, row.max) << name;
    }
    // The city is built in the first frame only; every frame runs its callbacks and physics.
    EXPECT_EQ(rows.at("SceneLoad").median, 0);
    EXPECT_GT(rows.at("SceneLoad").max, 1);
    // The table prints milliseconds to three places: the per-frame callbacks of this small scene
    // may round to nothing, the physics step and the whole frame do not.
    EXPECT_GT(rows.at("PhysicsSimulate").median, 0);
    EXPECT_GT(rows.at("Frame").median, 0);
    EXPECT_GE(rows.at("Frame").max, rows.at("SceneLoad").max);
    EXPECT_GT(peak, 10);
}

TEST_F(ProfileFlagTest, WithoutTheFlagNothingIsPrinted) {
    const GameExit run = RunGame(dir_, {"--scene", "GamePlay", "--frames", "3"});
    ASSERT_EQ(run.code, 0) << run.errors;
    EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("profile over")));
}

}  // namespace
}  // namespace hc::test
