/*
 * Starts the game as a child process, waits for it to end, and turns the files it leaves in the
 * run folder into one GameExit. GameRunTest drives this for a test: SetUp makes the folder, Play
 * writes the script there and calls RunGame, and TearDown deletes the folder. The search helpers
 * then read the returned trace alone, so they can be called in whatever order once a run is over.
 */
#include "GameBinary.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

extern char** environ;

namespace hc::test {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The folders the game keeps the player's settings and progress in, and where runs get their own.
struct GameUserFolder {
    const char* variable;
    const char* inDir;
};
// The index links each folder to its entry in kGameInheritedFolders and in `ours`, so all three
// must keep the same order and length.
constexpr std::array<GameUserFolder, 2> kGameUserFolders{
    {{"XDG_CONFIG_HOME", "xdg-config"}, {"XDG_DATA_HOME", "xdg-data"}}};

// Copies the text, because a later setenv may invalidate the pointer from getenv. Unset gives
// nullopt, which differs from set but empty.
std::optional<std::string> GameEnvValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Taken before any test runs, so a folder a test sets itself is told apart from the user's own.
const std::array<std::optional<std::string>, 2> kGameInheritedFolders{
    GameEnvValue(kGameUserFolders[0].variable), GameEnvValue(kGameUserFolders[1].variable)};

// The test binary's environment, with every folder no test set pointing into `dir`: no run reads or
// writes the settings and progress of whoever runs the tests.
std::vector<std::string> GameEnvironment(const fs::path& dir) {
    // A variable that was unset at startup and still is compares equal too, so it also gets a
    // folder in `dir`.
    std::array<bool, 2> ours{};
    for (size_t i = 0; i < ours.size(); ++i)
        ours[i] = GameEnvValue(kGameUserFolders[i].variable) == kGameInheritedFolders[i];
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        // The "=" makes the whole name match: XDG_DATA_HOME must not catch a longer name that
        // merely starts the same way.
        for (size_t i = 0; i < ours.size(); ++i)
            replaced =
                replaced || (ours[i] && entry.rfind(std::string(kGameUserFolders[i].variable) + "=", 0) == 0);
        if (!replaced) env.push_back(entry);
    }
    for (size_t i = 0; i < ours.size(); ++i) {
        if (ours[i])
            env.push_back(std::string(kGameUserFolders[i].variable) + "=" +
                          (dir / kGameUserFolders[i].inDir).string());
    }
    return env;
}

}  // namespace

// The file names in `dir` are fixed, so runs sharing a folder must follow one another. If the
// process can't be started, the result keeps code -1 and empty texts.
GameExit RunGame(const fs::path& dir, std::vector<std::string> args, bool traced) {
    const fs::path tracePath = dir / "trace.jsonl";
    const fs::path errPath = dir / "stderr.txt";
    const fs::path outPath = dir / "stdout.txt";
    args.insert(args.begin(), {HC_GAME_BINARY, "--headless"});
    if (traced) args.insert(args.end(), {"--prefs", ":memory:", "--trace", tracePath.string()});
    // These pointers look into the strings of `args`, which must not change until the spawn is
    // done; the list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to files, not pipes: a full pipe would block the game while this process sits in
    // waitpid.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Actions run in the order added, so both files are opened before the folder changes and a
    // relative `dir` still resolves.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    std::vector<std::string> env = GameEnvironment(dir);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    GameExit result;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, HC_GAME_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;
    int status = 0;
    waitpid(pid, &status, 0);
    // A game killed by signal 11, for example, gives 128 + 11 = 139.
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream err(errPath);
    result.errors.assign(std::istreambuf_iterator<char>(err), {});
    fs::remove(errPath);
    std::ifstream out(outPath);
    result.output.assign(std::istreambuf_iterator<char>(out), {});
    out.close();
    fs::remove(outPath);
    // Each line must be complete JSON, as json::parse throws otherwise.
    if (traced) {
        std::ifstream trace(tracePath);
        for (std::string line; std::getline(trace, line);) result.trace.push_back(json::parse(line));
        fs::remove(tracePath);
    }
    return result;
}

// No values are compared here: a later line that carries the field counts as a change, even if the
// value repeats.
std::vector<std::pair<double, json>> Changes(const GameExit& run, const std::string& field) {
    std::vector<std::pair<double, json>> out;
    for (size_t i = 1; i < run.trace.size(); ++i) {
        const json& line = run.trace[i];
        if (line.contains("global") && line["global"].contains(field)) {
            out.emplace_back(line["t"].get<double>(), line["global"][field]);
        }
    }
    return out;
}

std::vector<std::pair<double, json>> Probes(const GameExit& run, const std::string& name) {
    std::vector<std::pair<double, json>> out;
    for (const json& line : run.trace) {
        if (line.contains("probe") && line["probe"].contains(name)) {
            out.emplace_back(line["t"].get<double>(), line["probe"][name]);
        }
    }
    return out;
}

Point At(const json& probe) { return {probe["pos"][0], probe["pos"][1], probe["pos"][2]}; }

double FlatDistance(Point a, Point b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The 0.01 s tolerance is less than a frame of 1/60 s (about 0.0167 s), so a probe one frame away
// does not match.
json ProbeAt(const GameExit& run, const std::string& name, double t) {
    for (const auto& [when, probe] : Probes(run, name)) {
        if (std::abs(when - t) < 0.01) return probe;
    }
    ADD_FAILURE() << "no probe of " << name << " at " << t << " s";
    // ADD_FAILURE lets the test go on, so the result has the keys a caller reads next, such as the
    // three numbers At needs.
    return json{{"found", false}, {"pos", {0, 0, 0}}, {"euler", {0, 0, 0}}, {"object", ""}};
}

std::vector<double> LogTimes(const GameExit& run, const std::string& text) {
    std::vector<double> out;
    for (const json& line : run.trace) {
        if (!line.contains("log")) continue;
        for (const json& entry : line["log"]) {
            if (entry == text) out.push_back(line["t"].get<double>());
        }
    }
    return out;
}

void GameRunTest::SetUp() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process id keep tests running in parallel out of each other's folders.
    dir_ = fs::temp_directory_path() / (std::string("hc_") + test->test_suite_name() + "_" + test->name() + "_" +
                                        std::to_string(::getpid()));
    fs::create_directories(dir_);
}

void GameRunTest::TearDown() {
    fs::remove_all(dir_);
}

std::string GameRunTest::Write(const std::string& name, const std::string& text) const {
    const fs::path path = dir_ / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // game opens the file.
    std::ofstream(path) << text;
    return path.string();
}

GameExit GameRunTest::Play(const std::string& script, double seconds, const std::string& scene,
                           std::vector<std::string> extra) const {
    std::vector<std::string> args = {
        "--scene", scene, "--seconds", std::to_string(seconds), "--script", Write("script.jsonl", script)};
    args.insert(args.end(), extra.begin(), extra.end());
    GameExit run = RunGame(dir_, std::move(args));
    // EXPECT, because the ASSERT macros return without a value and can't be used in a function
    // that returns one.
    EXPECT_EQ(run.code, 0) << run.errors;
    return run;
}

}  // namespace hc::test
