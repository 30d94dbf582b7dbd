#include "app/GameRun.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/Demo.h"
#include "app/GameServices.h"
#include "content/ContentSettings.h"
#include "content/Scenes.h"
#include "core/GlobalConstantFields.h"
#include "platform/automation/ChangeTrackingStore.h"
#include "platform/automation/EngineScriptActions.h"
#include "platform/automation/TraceWriter.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/math/Random.h"
#include "platform/store/PlayerPrefs.h"

namespace hc {

namespace {

struct RunFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr double kDemoSeconds = 30;

std::vector<ScriptLine> LoadScript(const RunOptions& options) {
    std::string text;
    std::string source = options.script;
    if (!options.script.empty()) {
        std::ifstream in(options.script, std::ios::binary);
        if (!in) throw RunFailure("cannot read the script " + options.script);
        std::stringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
    } else if (options.demo) {
        text = DemoScript(options.seconds.value_or(kDemoSeconds));
        source = "the demo script";
    }
    ScriptParseResult parsed = ParseScript(text);
    if (!parsed.ok()) throw RunFailure(source + ": " + parsed.error);
    return std::move(parsed.lines);
}

// A desktop start with no display plays the demo headless instead, so it always shows something.
// Headless runs draw offscreen only when a screenshot is wanted (and GL is there).
std::unique_ptr<Backend> ChooseBackend(RunOptions& options) {
    std::string error;
    if (!options.headless) {
        if (auto desktop = CreateDesktopBackend(options, &error)) return desktop;
        std::cerr << "harborcity: no display could be opened (" << error << "); playing the demo headless instead\n";
        options.headless = true;
        options.demo = true;
    }
    if (!options.screenshot.empty()) {
        if (auto offscreen = CreateOffscreenBackend(options, &error)) return offscreen;
        std::cerr << "harborcity: no offscreen renderer (" << error << "); the run draws nothing\n";
    }
    return std::make_unique<HeadlessBackend>(options.dt);
}

bool RunIsOver(const Engine& engine, const RunOptions& options) {
    if (engine.QuitRequested()) return true;
    if (options.frames) return static_cast<std::int64_t>(engine.time().frameCount) >= *options.frames;
    if (options.seconds) return engine.time().unscaledTime + 1e-6 >= *options.seconds;
    return false;
}

}  // namespace

int RunGame(const RunOptions& requested) {
    RunOptions options = requested;
    try {
        Random::Seed(options.seed);
        std::string refusal;
        std::unique_ptr<KeyValueStore> saved = OpenSave(options, refusal);
        if (!saved) throw RunFailure(refusal);
        ChangeTrackingStore store(*saved);
        PlayerPrefs::Use(&store);

        Engine engine;
        std::unique_ptr<Backend> backend = ChooseBackend(options);
        if (options.demo && !options.frames && !options.seconds) options.seconds = kDemoSeconds;
        std::vector<ScriptLine> script = LoadScript(options);
        ContentSettings::controlMode = options.controlMode == "touch" ? ControlMode::touch : ControlMode::simple;
        backend->Attach(engine);
        InstallGameServices(engine, options, saved.get());
        RegisterScenes(engine);

        const std::string startScene = options.scene.empty() ? FirstScene() : options.scene;
        if (engine.BuildIndexOf(startScene) < 0) throw RunFailure("no scene named \"" + startScene + "\"");

        EngineScriptActions actions(engine, GlobalConstantFields(), "GlobalConstant");
        actions.CheckSetTargets(script);
        ScriptPlayer player(std::move(script), actions);

        std::ofstream traceFile;
        std::unique_ptr<TraceWriter> trace;
        if (!options.trace.empty()) {
            traceFile.open(options.trace, std::ios::binary | std::ios::trunc);
            if (!traceFile) throw RunFailure("cannot write the trace " + options.trace);
            trace = std::make_unique<TraceWriter>(traceFile, GlobalConstantFields(), store);
            actions.ReportProbesTo(trace.get());
        }

        player.ApplyBeforeFirstScene();
        engine.LoadScene(startScene);
        if (trace) trace->WriteInitial(engine);

        std::string scriptError;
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
            if (!scriptError.empty()) throw RunFailure(scriptError);
        }
        if (!options.screenshot.empty()) backend->SaveScreenshot(options.screenshot);
        if (options.demo) summary.Print(std::cout, engine);
        PlayerPrefs::Use(nullptr);
        return 0;
    } catch (const RunFailure& e) {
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
