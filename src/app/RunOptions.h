#pragma once
// What the command line asked for.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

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
    bool windowed = false;  // asked for on the command line
    bool vsync = true;
    bool profile = false;  // time the frame phases; report them at exit
};

// Parses the arguments that follow the program's name and reads the settings file they name.
// Help and the version go to `out`, a one-line message about a bad argument to `err`. Returns
// the exit code to stop with (0 after help or the version, 2 for a bad argument), or nothing
// when the game should run. Every number must be finite, in range and of its kind (frames and
// seeds whole numbers), and the scene one the game has.
std::optional<int> ParseRunOptions(std::vector<std::string> args, RunOptions& options, std::ostream& out,
                                   std::ostream& err);
// The same over main's arguments, with standard output and error.
std::optional<int> ParseRunOptions(int argc, char** argv, RunOptions& options);

}  // namespace hc
