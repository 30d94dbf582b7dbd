#pragma once
// What the command line asked for.
#include <cstdint>
#include <optional>
#include <string>

namespace hc {

struct RunOptions {
    bool headless = false;
    bool demo = false;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::string scene;  // empty: the game's first scene
    std::uint64_t seed = 1;
    float dt = 1.0f / 60;
    std::optional<std::string> prefs;  // unset: the player's data folder
    std::string script;
    std::string trace;
    std::string screenshot;
    std::string settings;
    std::string controlMode = "keyboard";
    bool fullscreen = false;
};

// Parses argv; prints help or version and returns the exit code to stop with, or nothing to run.
std::optional<int> ParseRunOptions(int argc, char** argv, RunOptions& options);

}  // namespace hc
