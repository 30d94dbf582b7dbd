/*
 * Runs the game from checked options to an exit code. RunGame first opens the save and checks the
 * script, scene and trace file, then picks a backend, installs the services, loads the first scene
 * and loops over frames until RunIsOver or the backend says stop. Failures travel as exceptions to
 * the handlers at its end, which print one message and return 2. PlayerPrefs holds a global
 * pointer to a local store, so the ways out handled here detach it.
 */
#include "app/GameRun.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "app/Demo.h"
#include "app/GameServices.h"
#include "app/InputFile.h"
#include "app/ScriptHooks.h"
#include "app/UserSettingsStart.h"
#include "content/ContentSettings.h"
#include "content/Scenes.h"
#include "core/GlobalConstantFields.h"
#include "platform/automation/ChangeTrackingStore.h"
#include "platform/automation/EngineScriptActions.h"
#include "platform/automation/MessageText.h"
#include "platform/automation/TraceWriter.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/math/Random.h"
#include "platform/store/PlayerPrefs.h"

namespace hc {

namespace {

// A reason not to go on with the run; its text is what the user sees after the program name.
struct RunFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr double kDemoSeconds = 30;

// Long scenario scripts are fine (hundreds of thousands of lines); this only stops a wrong file.
constexpr std::size_t kMaxScriptBytes = 256u << 20;

// `source` starts the error message, so it tells a faulty script file from a fault in the demo
// script.
std::vector<ScriptLine> Parsed(const std::string& text, const std::string& source) {
    ScriptParseResult parsed = ParseScript(text);
    if (!parsed.ok()) throw RunFailure(source + ": " + parsed.error);
    return std::move(parsed.lines);
}

// The script the command line names, read and checked before anything opens.
std::vector<ScriptLine> LoadScriptFile(const std::string& path) {
    std::string text, error;
    if (!ReadInputFile(path, kMaxScriptBytes, text, error)) throw RunFailure("--script: " + error);
    return Parsed(text, OneLine(path, 200));
}

// A desktop start with no display plays the demo headless instead, so it always shows something.
// Headless runs draw offscreen only when a screenshot is wanted (and GL is there).
std::unique_ptr<Backend> ChooseBackend(RunOptions& options) {
    std::string error;
    if (!options.headless) {
        if (auto desktop = CreateDesktopBackend(options, &error)) return desktop;
        std::cerr << "harborcity: cannot open a window: " << error << "; playing the demo headless instead\n";
        options.headless = true;
        options.demo = true;
    }
    // Also reached after a window failed to open, so a wanted screenshot still gets a renderer if
    // one can be made.
    if (!options.screenshot.empty()) {
        if (auto offscreen = CreateOffscreenBackend(options, &error)) return offscreen;
        std::cerr << "harborcity: no offscreen renderer (" << error << "); the run draws nothing\n";
    }
    return std::make_unique<HeadlessBackend>(options.dt);
}

bool RunIsOver(const Engine& engine, const RunOptions& options) {
    if (engine.QuitRequested()) return true;
    // A frame limit wins over a time limit; with neither, the run lasts until a quit request or
    // until the backend stops it.
    if (options.frames) return static_cast<std::int64_t>(engine.time().frameCount) >= *options.frames;
    // Summed frame times can end a hair under the limit: ten times 0.1 in doubles gives
    // 0.9999999999999999. The tolerance keeps that from costing an extra frame.
    if (options.seconds) return engine.time().unscaledTime + 1e-6 >= *options.seconds;
    return false;
}

}  // namespace

int RunGame(const RunOptions& requested) {
    // A copy, because ChooseBackend may turn on headless and demo, and the demo fills in its own
    // length.
    RunOptions options = requested;
    try {
        Random::Seed(options.seed);
        std::string refusal;
        std::unique_ptr<KeyValueStore> saved = OpenSave(options, refusal);
        if (!saved) throw RunFailure(refusal);
        // Locals die in reverse order: the engine goes before this store, and this store before
        // the save it wraps. Keep the declarations in this order.
        ChangeTrackingStore store(*saved);
        PlayerPrefs::Use(&store);

        std::vector<ScriptLine> script;
        if (!options.script.empty()) script = LoadScriptFile(options.script);
        Engine engine;
        RegisterScenes(engine);
        std::string startScene = options.scene.empty() ? FirstScene() : options.scene;
        if (engine.BuildIndexOf(startScene) < 0) throw RunFailure("no scene named " + Quoted(startScene));
        EngineScriptActions actions(engine, GlobalConstantFields(), "GlobalConstant");
        InstallScriptHooks(actions);
        // Covers a script the user named; the demo's own script is made further down, and without
        // --script the list is empty here.
        actions.CheckSetTargets(script);

        std::ofstream traceFile;
        std::unique_ptr<TraceWriter> trace;
        if (!options.trace.empty()) {
            traceFile.open(options.trace, std::ios::binary | std::ios::trunc);
            if (!traceFile) throw RunFailure("cannot write the trace " + OneLine(options.trace, 200));
            trace = std::make_unique<TraceWriter>(traceFile, GlobalConstantFields(), store);
            actions.ReportProbesTo(trace.get());
        }

        ReadUserSettings(options);
        // Everything the command line named is checked; only now may a window open.
        std::unique_ptr<Backend> backend = ChooseBackend(options);
        // Tested after ChooseBackend, which can switch the demo on by itself.
        if (options.demo && !options.frames && !options.seconds) options.seconds = kDemoSeconds;
        // The bot plays the city itself, not the way there.
        if (options.demo && options.scene.empty()) startScene = "GamePlay";
        // A script given together with --demo takes the bot's place. With only --frames set, the
        // bot gets a script for the default 30 s.
        if (options.demo && options.script.empty()) {
            script = Parsed(DemoScript(options.seconds.value_or(kDemoSeconds)), "the demo script");
        }
        ContentSettings::controlMode = options.controlMode == "touch" ? ControlMode::touch : ControlMode::simple;
        // Attach comes before InstallGameServices, which keeps any service the backend has already
        // added and creates the others.
        backend->Attach(engine);
        InstallGameServices(engine, options, saved.get());
        InstallUserSettings(engine);
        ScriptPlayer player(std::move(script), actions);
        if (options.profile) engine.profiler().SetEnabled(true);

        player.ApplyBeforeFirstScene();
        engine.LoadScene(startScene);
        if (trace) trace->WriteInitial(engine);

        std::string scriptError;
        // The error is caught inside the callback so that it does not unwind through RunFrame. The
        // message is kept, and the loop throws it as a RunFailure once the frame is finished.
        engine.beforeInput = [&] {
            try {
                player.ApplyDue(engine.time().frameCount, engine.time().unscaledTime);
            } catch (const ScriptError& e) {
                scriptError = e.what();
                engine.RequestQuit();
            }
        };
        DemoSummary summary;
        while (!RunIsOver(engine, options)) {
            if (!backend->PollEvents(engine)) break;
            engine.RunFrame(backend->FrameTime());
            backend->Present();
            if (trace) trace->EndFrame(engine);
            if (options.demo) summary.AfterFrame(engine);
            // Checked inside the loop, before RunIsOver sees the quit request; otherwise a script
            // error would end as an ordinary quit with exit code 0.
            if (!scriptError.empty()) throw RunFailure(scriptError);
        }
        // The backend logs why a screenshot could not be written.
        const bool screenshotFailed = !options.screenshot.empty() && !backend->SaveScreenshot(options.screenshot);
        if (options.demo) summary.Print(std::cout, engine);
        if (options.profile) engine.profiler().PrintReport(std::cout);
        // The engine is still alive here, but the store leaves scope on return, so the global
        // pointer is dropped first.
        PlayerPrefs::Use(nullptr);
        if (screenshotFailed) {
            std::cerr << "harborcity: no screenshot was written to " << OneLine(options.screenshot, 200) << '\n';
            // Exit code 1 marks a run that played through but left no picture; 2 is for a run that
            // was refused or broken off.
            return 1;
        }
        return 0;
    } catch (const RunFailure& e) {
        // Unwinding has already destroyed the store, so the pointer must be cleared here too. This
        // also covers failures before PlayerPrefs got one.
        PlayerPrefs::Use(nullptr);
        std::cerr << "harborcity: " << e.what() << '\n';
        return 2;
    } catch (const ScriptError& e) {
        PlayerPrefs::Use(nullptr);
        std::cerr << "harborcity: " << e.what() << '\n';
        return 2;
    }
}

}  // namespace hc
