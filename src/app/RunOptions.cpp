/*
 * Turns the command line into RunOptions, or into an exit code when the program should stop at
 * once. ParseRunOptions lets CLI11 split the arguments, then CheckFlags converts the flags kept as
 * text and words their errors itself. The settings file comes last and fills in only what the
 * flags left open. No result means go on; 0 follows help or version, 2 a refused argument or
 * settings file.
 */
#include "app/RunOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>

#include "app/SettingsFile.h"
#include "content/Scenes.h"
#include "platform/automation/MessageText.h"
#include "platform/core/Text.h"

namespace hc {

namespace {

constexpr std::int64_t kMaxFrames = 1'000'000'000;
constexpr double kMaxSeconds = 1e9;
constexpr float kMinDt = 0.001f, kMaxDt = 0.333f;
// A parse error of the library quotes the argument it met; keep that to one short line too.
constexpr std::size_t kParseErrorChars = 200;

// Carries a refusal from CheckFlags to ParseRunOptions, which prints it and returns 2.
struct BadFlag : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Never returns, which is why CheckFlags may use the parsed value right after its test. An empty
// value is shown as a pair of quotes so the message does not seem to lack it.
[[noreturn]] void Refuse(const char* flag, const std::string& given, std::string_view rule) {
    throw BadFlag(Concat(flag, " ", given.empty() ? std::string("\"\"") : OneLine(given), ": ", rule));
}

// The whole text as an integer of type T (no sign for unsigned T, no exponent, no fraction).
template <class T>
std::optional<T> WholeNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12x" gives 12 with stop short
    // of the end and is refused. A number too large for T comes back as an error.
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// The whole text as a finite number.
std::optional<double> FiniteNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan", which the isfinite test turns away.
    if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string SceneList() {
    std::string list;
    const std::vector<std::string> names = SceneNames();
    for (size_t i = 0; i < names.size(); ++i) {
        // Two names are joined by " and " alone. With three, the second gets a comma before it and
        // the third " and ".
        if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
        list += '"' + names[i] + '"';
    }
    return list;
}

std::string HelpFooter() {
    return "Scenes: " + SceneList() + " (the game starts in \"" + FirstScene() +
           "\").\n"
           "Save file: $XDG_DATA_HOME/harbor-city/prefs.db, else $HOME/.local/share/harbor-city/prefs.db.\n"
           "Player settings (window, controls, comfort): $XDG_CONFIG_HOME/harbor-city/settings.json, else\n"
           "$HOME/.config/harbor-city/settings.json; the menu's settings pages write it.\n"
           "Controls: see the Controls section of README.md (keyboard, mouse, game controller, touch).";
}

// The text flags, checked once the command line has been read.
struct RawFlags {
    // Kept as text so that a bad number gets this program's own message, with the range, and not
    // the library's.
    std::string frames, seconds, dt, seed, scene, controlMode;
};

// Stops at the first bad flag, in the order below. Presence is asked of the parser and not judged
// by an empty text, so a flag given with an empty value is refused and an absent one keeps the
// default in RunOptions.
void CheckFlags(const CLI::App& app, const RawFlags& raw, RunOptions& options) {
    if (app.count("--frames")) {
        auto frames = WholeNumber<std::int64_t>(raw.frames);
        if (!frames || *frames < 1 || *frames > kMaxFrames) {
            Refuse("--frames", raw.frames, Concat("must be a whole number of frames from 1 to ", kMaxFrames));
        }
        options.frames = *frames;
    }
    if (app.count("--seconds")) {
        auto seconds = FiniteNumber(raw.seconds);
        if (!seconds || *seconds <= 0 || *seconds > kMaxSeconds) {
            Refuse("--seconds", raw.seconds, "must be a positive number of seconds, at most 1000000000");
        }
        options.seconds = *seconds;
    }
    if (app.count("--dt")) {
        auto dt = FiniteNumber(raw.dt);
        if (!dt || *dt < kMinDt || *dt > kMaxDt) {
            Refuse("--dt", raw.dt, "must be a frame time from 0.001 to 0.333 seconds");
        }
        options.dt = static_cast<float>(*dt);
    }
    if (app.count("--seed")) {
        // The whole unsigned 64-bit range is allowed; a minus sign already fails in WholeNumber.
        auto seed = WholeNumber<std::uint64_t>(raw.seed);
        if (!seed) {
            Refuse("--seed", raw.seed,
                   Concat("must be a whole number from 0 to ", std::numeric_limits<std::uint64_t>::max()));
        }
        options.seed = *seed;
    }
    if (app.count("--scene")) {
        const std::vector<std::string> names = SceneNames();
        // The name must match exactly, including upper and lower case.
        if (std::find(names.begin(), names.end(), raw.scene) == names.end()) {
            Refuse("--scene", raw.scene, "no such scene; the scenes are " + SceneList());
        }
        options.scene = raw.scene;
    }
    if (app.count("--control-mode")) {
        if (raw.controlMode != "keyboard" && raw.controlMode != "touch") {
            Refuse("--control-mode", raw.controlMode, "must be keyboard or touch");
        }
        options.controlMode = raw.controlMode;
    }
}

}  // namespace

// `args` is a copy because it is reversed below. It must not contain the program name.
std::optional<int> ParseRunOptions(std::vector<std::string> args, RunOptions& options, std::ostream& out,
                                   std::ostream& err) {
    CLI::App app{"Harbor City: an open-world action game in a harbour city"};
    app.name("harborcity");
    app.footer(HelpFooter());
    app.set_version_flag("--version", std::string("harborcity ") + HC_VERSION);
    RawFlags raw;
    app.add_flag("--headless", options.headless, "Run with no window and no audio device");
    app.add_flag("--demo", options.demo, "Play the city by itself for a while, then print a summary");
    auto* frames = app.add_option("--frames", raw.frames, "Exit after this many frames")->type_name("N");
    auto* seconds =
        app.add_option("--seconds", raw.seconds, "Exit after this much game time")->type_name("SECONDS");
    // Giving both limits is a parse error, so a command line sets at most one of them.
    frames->excludes(seconds);
    app.add_option("--scene", raw.scene, "Scene to start in (the scenes are listed below)")
        ->type_name("NAME");
    app.add_option("--seed", raw.seed, "Seed of the game's random numbers")->type_name("N");
    app.add_option("--dt", raw.dt, "Frame time of headless runs, in seconds (0.001 to 0.333)")
        ->type_name("SECONDS");
    // Bound to no variable: its value is fetched at the end only if the flag was given, which
    // keeps "no flag" apart from "empty path" for OpenSave.
    auto* prefs =
        app.add_option("--prefs", "Save file (see below), or :memory: to keep nothing")->type_name("PATH");
    app.add_option("--script", options.script, "Scenario script (JSON Lines)")->type_name("FILE");
    app.add_option("--trace", options.trace, "Write a trace of the run (JSON Lines)")->type_name("FILE");
    app.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame")->type_name("FILE");
    app.add_option("--settings", options.settings, "Settings file (JSON)")->type_name("FILE");
    app.add_option("--control-mode", raw.controlMode, "Control mode: keyboard or touch")->type_name("MODE");
    app.add_flag("--profile", options.profile,
                 "Print each frame phase's median, p99 and maximum and the peak memory at exit (F3 shows "
                 "them live in a window)");
    auto* full = app.add_flag("--fullscreen", options.fullscreen, "Start in full screen");
    app.add_flag("--windowed", options.windowed, "Start in a window")->excludes(full);
    try {
        std::reverse(args.begin(), args.end());  // the library takes them last first
        app.parse(args);
        // Inside the try block, so a BadFlag reaches its handler below.
        CheckFlags(app, raw, options);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << '\n';
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "harborcity: " << OneLine(e.what(), kParseErrorChars) << "\n";
        return 2;
    } catch (const BadFlag& e) {
        err << "harborcity: " << e.what() << "\n";
        return 2;
    }
    // The settings file gives defaults; flags on the command line win over it.
    if (!options.settings.empty()) {
        // The file is applied to a copy, and only the control mode and full screen are taken from
        // it; anything else it changes there is dropped.
        RunOptions fromFile = options;
        std::string error;
        if (!ApplySettingsFile(options.settings, fromFile, &error)) {
            err << "harborcity: " << error << "\n";
            return 2;
        }
        if (app.count("--control-mode") == 0) options.controlMode = fromFile.controlMode;
        // --windowed has to be tested as well: if the file asks for full screen and the user for a
        // window, counting --fullscreen alone would let the file win.
        if (app.count("--fullscreen") == 0 && !options.windowed) options.fullscreen = fromFile.fullscreen;
    }
    if (*prefs) options.prefs = prefs->as<std::string>();
    return std::nullopt;
}

// Skips argv[0], the program name, so argc must be at least 1.
std::optional<int> ParseRunOptions(int argc, char** argv, RunOptions& options) {
    return ParseRunOptions(std::vector<std::string>(argv + 1, argv + argc), options, std::cout, std::cerr);
}

}  // namespace hc
