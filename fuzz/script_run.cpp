// Scenario scripts are outside input, and not only their parsing: a parsed script is played
// against a headless engine with a tiny scene (a player body on a ground, a button, a touch
// control) for a few frames, with the trace written. A line may be refused (ScriptError, as the
// runner reports it); nothing may crash, and the player's position stays a number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string_view>

#include "platform/ads/AdCallLog.h"
#include "platform/ads/AdSteering.h"
#include "platform/automation/ChangeTrackingStore.h"
#include "platform/automation/EngineScriptActions.h"
#include "platform/automation/Script.h"
#include "platform/automation/TraceWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIService.h"

namespace {

constexpr int kFrames = 12;

struct NullBuffer final : std::streambuf {
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct State {
    bool flag = false;
    int count = 0;
    float level = 0;
};

void BuildScene(hc::Engine& engine) {
    hc::GameObject& ground = engine.CreateGameObject("Ground");
    ground.AddComponent<hc::BoxCollider>().size = {40, 1, 40};
    hc::GameObject& player = engine.CreateGameObject("Hero");
    player.tag = "Player";
    player.transform().SetPosition({0, 2, 0});
    player.AddComponent<hc::BoxCollider>();
    player.AddComponent<hc::Rigidbody>();
    engine.CreateGameObject("btnPause").AddComponent<hc::UIButton>();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hc::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hc::ScriptParseResult parsed =
        hc::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok()) return 0;

    State state;
    const hc::NamedField fields[] = {{"flag", &state.flag}, {"count", &state.count}, {"level", &state.level}};
    hc::MemoryStore saved;
    hc::ChangeTrackingStore store(saved);
    hc::PlayerPrefs::Use(&store);
    NullBuffer sink;
    std::ostream traceOut(&sink);
    {
        hc::Engine engine;
        engine.AddService<hc::InputService>();
        engine.AddService<hc::UIService>();
        engine.AddService<hc::PhysicsWorld>();
        engine.RegisterScene("Tiny", BuildScene);
        hc::EngineScriptActions actions(engine, fields, "Game");
        hc::TraceWriter trace(traceOut, fields, store);
        actions.ReportProbesTo(&trace);
        try {
            actions.CheckSetTargets(parsed.lines);
            hc::ScriptPlayer player(std::move(parsed.lines), actions);
            player.ApplyBeforeFirstScene();
            engine.LoadScene("Tiny");
            trace.WriteInitial(engine);
            // As the runner does: a line that cannot act ends the run.
            engine.beforeInput = [&] {
                try {
                    player.ApplyDue(engine.time().frameCount, engine.time().unscaledTime);
                } catch (const hc::ScriptError&) {
                    engine.RequestQuit();
                }
            };
            for (int frame = 0; frame < kFrames && !engine.QuitRequested(); ++frame) {
                engine.RunFrame(1.0f / 60);
                trace.EndFrame(engine);
            }
        } catch (const hc::ScriptError&) {
        }
        if (hc::GameObject* hero = engine.Find("Hero")) {
            const hc::Vector3 at = hero->transform().Position();
            if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) std::abort();
        }
    }
    hc::PlayerPrefs::Use(nullptr);
    hc::AdBehaviour::ResetAll();
    hc::AdCallLog::Take();
    return 0;
}
