#include "app/RunOptions.h"

#include "app/SettingsFile.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace hc {

std::optional<int> ParseRunOptions(int argc, char** argv, RunOptions& options) {
    CLI::App app{"Harbor City: an open-world action game in a harbour city"};
    app.set_version_flag("--version", std::string("harborcity ") + HC_VERSION);
    app.add_flag("--headless", options.headless, "Run with no window and no audio device");
    app.add_flag("--demo", options.demo, "Play the city by itself for a while, then print a summary");
    auto* frames = app.add_option("--frames", "Exit after this many frames")->check(CLI::PositiveNumber);
    auto* seconds = app.add_option("--seconds", "Exit after this much game time")->check(CLI::PositiveNumber);
    frames->excludes(seconds);
    app.add_option("--scene", options.scene, "Scene to start in");
    app.add_option("--seed", options.seed, "Seed of the game's random numbers");
    app.add_option("--dt", options.dt, "Frame time of headless runs, in seconds")->check(CLI::Range(0.001, 0.333));
    auto* prefs = app.add_option("--prefs", "Save file, or :memory:");
    app.add_option("--script", options.script, "Scenario script (JSON Lines)")->check(CLI::ExistingFile);
    app.add_option("--trace", options.trace, "Write a trace of the run (JSON Lines)");
    app.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame");
    app.add_option("--settings", options.settings, "Settings file (JSON)")->check(CLI::ExistingFile);
    app.add_option("--control-mode", options.controlMode, "Control mode")
        ->check(CLI::IsMember({"keyboard", "touch"}));
    bool windowed = false;
    auto* full = app.add_flag("--fullscreen", options.fullscreen, "Start in full screen");
    app.add_flag("--windowed", windowed, "Start in a window")->excludes(full);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << '\n';
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "harborcity: " << e.what() << "\n";
        return 2;
    }
    // The settings file gives defaults; flags on the command line win over it.
    if (!options.settings.empty()) {
        RunOptions fromFile = options;
        std::string error;
        if (!ApplySettingsFile(options.settings, fromFile, &error)) {
            std::cerr << "harborcity: " << error << "\n";
            return 2;
        }
        if (app.count("--control-mode") == 0) options.controlMode = fromFile.controlMode;
        if (app.count("--fullscreen") == 0 && !windowed) options.fullscreen = fromFile.fullscreen;
    }
    if (*frames) options.frames = frames->as<std::int64_t>();
    if (*seconds) options.seconds = seconds->as<double>();
    if (*prefs) options.prefs = prefs->as<std::string>();
    return std::nullopt;
}

}  // namespace hc
