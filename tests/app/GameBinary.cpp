#include "GameBinary.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <fstream>
#include <iterator>

extern char** environ;

namespace hc::test {

namespace fs = std::filesystem;
using nlohmann::json;

GameExit RunGame(const fs::path& dir, std::vector<std::string> args, bool traced) {
    const fs::path tracePath = dir / "trace.jsonl";
    const fs::path errPath = dir / "stderr.txt";
    const fs::path outPath = dir / "stdout.txt";
    args.insert(args.begin(), {HC_GAME_BINARY, "--headless"});
    if (traced) args.insert(args.end(), {"--prefs", ":memory:", "--trace", tracePath.string()});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    GameExit result;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, HC_GAME_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;
    int status = 0;
    waitpid(pid, &status, 0);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream err(errPath);
    result.errors.assign(std::istreambuf_iterator<char>(err), {});
    fs::remove(errPath);
    std::ifstream out(outPath);
    result.output.assign(std::istreambuf_iterator<char>(out), {});
    out.close();
    fs::remove(outPath);
    if (traced) {
        std::ifstream trace(tracePath);
        for (std::string line; std::getline(trace, line);) result.trace.push_back(json::parse(line));
        fs::remove(tracePath);
    }
    return result;
}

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

json ProbeAt(const GameExit& run, const std::string& name, double t) {
    for (const auto& [when, probe] : Probes(run, name)) {
        if (std::abs(when - t) < 0.01) return probe;
    }
    ADD_FAILURE() << "no probe of " << name << " at " << t << " s";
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

}  // namespace hc::test
