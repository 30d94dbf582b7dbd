#pragma once
// Runs the real game binary as scripts and CI do: headless, and reads back its trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace hc::test {

struct GameExit {
    int code = -1;  // 128 + signal when the game was killed
    std::string errors;
    std::string output;  // standard output
    std::vector<nlohmann::json> trace;  // empty unless the run wrote one
};

// Runs `harborcity --headless <args>` in `dir` with standard error captured. With `traced`, the run
// also gets an in-memory save and a trace in `dir`, read back line by line. XDG_CONFIG_HOME and
// XDG_DATA_HOME point into `dir` unless the test has set them itself, so the settings and progress
// of whoever runs the tests never reach a run.
GameExit RunGame(const std::filesystem::path& dir, std::vector<std::string> args, bool traced = true);

// Times (run seconds) at which a shared field took each new value after the initial trace line.
std::vector<std::pair<double, nlohmann::json>> Changes(const GameExit& run, const std::string& field);

// Every probe report of one object, in run order, with the run time it was taken at.
std::vector<std::pair<double, nlohmann::json>> Probes(const GameExit& run, const std::string& name);

// A probed world position, and the distance between two of them across the ground.
struct Point {
    double x, y, z;
};
Point At(const nlohmann::json& probe);
double FlatDistance(Point a, Point b);

// The probe of `name` taken at run time `t` (a failure, and a not-found probe, when there is none).
nlohmann::json ProbeAt(const GameExit& run, const std::string& name, double t);

// Run times of the trace lines that logged exactly `text`.
std::vector<double> LogTimes(const GameExit& run, const std::string& text);

// A test whose runs share a temporary folder of their own, removed after the test.
class GameRunTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Writes `text` to the file `name` in the folder and gives its path.
    std::string Write(const std::string& name, const std::string& text) const;
    // Runs `scene` for `seconds` of game time with `script` and the `extra` arguments; the test fails
    // unless the run ends with code 0. A script's press of a button that is not shown ends the run
    // with code 2, so a pass also says every button it pressed was on screen.
    GameExit Play(const std::string& script, double seconds, const std::string& scene = "GamePlay",
                  std::vector<std::string> extra = {}) const;

    std::filesystem::path dir_;
};

}  // namespace hc::test
