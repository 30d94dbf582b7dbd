// Ten minutes of "GamePlay" headless with the default population and a scripted player who walks
// the streets, punches whoever is near and fires the pistol, watched for people who fall through
// the world, stand stuck, lose their pose or outnumber the cap. Prints the counts it saw and exits
// 1 when anything went wrong. --quick runs 20 s.
#include <cstdio>
#include <sstream>
#include <string>

#include "app/GameServices.h"
#include "bench/soak/SoakWatch.h"
#include "bench/support/FrameTimes.h"
#include "bench/support/RunLength.h"
#include "content/Scenes.h"
#include "core/GlobalConstantFields.h"
#include "platform/automation/EngineScriptActions.h"
#include "platform/automation/Script.h"
#include "platform/automation/ScriptPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"

namespace hc::bench {
namespace {

constexpr float kFrameTime = 1.0f / 60;

// Every 20 s: walk ahead and to one side while looking round, punch four times, then draw the
// pistol, fire for two seconds and put it away. The player owns the pistol and is kept in rounds.
std::string PlayerScript(double seconds) {
    std::ostringstream s;
    s << R"({"t":0,"prefs":{"PurchasedItem":"AQAAAAA="}})"
      << "\n";
    const char* sides[] = {"1", "-1"};
    int cycle = 0;
    for (double t = 1; t + 20 < seconds; t += 20, ++cycle) {
        s << R"({"t":)" << t << R"(,"axis":"Vertical","value":1})"
          << "\n"
          << R"({"t":)" << t + 1 << R"(,"axis":"Mouse X","value":)" << sides[cycle % 2] << "}\n"
          << R"({"t":)" << t + 1.4 << R"(,"axis":"Mouse X","value":0})"
          << "\n"
          << R"({"t":)" << t + 4 << R"(,"axis":"Horizontal","value":)" << sides[cycle % 2] << "}\n"
          << R"({"t":)" << t + 7 << R"(,"axis":"Horizontal","value":0})"
          << "\n"
          << R"({"t":)" << t + 8 << R"(,"axis":"Vertical","value":0})"
          << "\n";
        for (int punch = 0; punch < 4; ++punch)
            s << R"({"t":)" << t + 8.5 + punch * 1.5 << R"(,"tap":"X"})"
              << "\n";
        s << R"({"t":)" << t + 15 << R"(,"set":"GlobalConstant.ammoCount","value":20})"
          << "\n"
          << R"({"t":)" << t + 15 << R"(,"tap":"B"})"
          << "\n"
          << R"({"t":)" << t + 15.5 << R"(,"key":"V","down":true})"
          << "\n"
          << R"({"t":)" << t + 17.5 << R"(,"key":"V","down":false})"
          << "\n"
          << R"({"t":)" << t + 18.5 << R"(,"tap":"T"})"
          << "\n";
    }
    return s.str();
}

}  // namespace
}  // namespace hc::bench

int main(int argc, char** argv) {
    using namespace hc;
    using namespace hc::bench;
    RunLength length;
    if (!ParseRunLength(argc, argv, {0, 36000}, {0, 1200}, length)) return 2;
    Log::SetConsoleEnabled(false);
    const double seconds = length.measuredFrames * static_cast<double>(kFrameTime);

    ResetGlobalConstants();
    Random::Seed(1);
    MemoryStore store;
    PlayerPrefs::Use(&store);
    int status = 0;
    {
        Engine engine;
        RunOptions options;
        options.headless = true;
        InstallGameServices(engine, options);
        RegisterScenes(engine);
        EngineScriptActions actions(engine, GlobalConstantFields(), "GlobalConstant");
        ScriptParseResult parsed = ParseScript(PlayerScript(seconds));
        if (!parsed.ok()) {
            std::fprintf(stderr, "soak script: %s\n", parsed.error.c_str());
            return 2;
        }
        ScriptPlayer player(std::move(parsed.lines), actions);
        player.ApplyBeforeFirstScene();
        engine.LoadScene("GamePlay");
        engine.beforeInput = [&] { player.ApplyDue(engine.time().frameCount, engine.time().unscaledTime); };

        SoakWatch watch;
        FrameTimes frames;
        frames.Reserve(static_cast<size_t>(length.measuredFrames));
        for (int i = 0; i < length.measuredFrames; ++i) {
            const auto start = Clock::now();
            engine.RunFrame(kFrameTime);
            frames.Add(Milliseconds(start, Clock::now()));
            watch.AfterFrame(engine);
        }

        std::printf("soak: %.0f s of game time in %zu frames, median frame %.3f ms, max %.2f ms\n", seconds,
                    frames.Count(), frames.Median(), frames.Max());
        std::printf(
            "scene loads %d; live count at most %d (cap 8); spawned people alive at once at most %d\n",
            watch.SceneLoads(), watch.MaxCount(), watch.MaxLive());
        std::printf("created %d, died %d, removed far %d; longest a walker stood still %.1f s\n",
                    watch.Created(), watch.Deaths(), watch.Removed(), watch.LongestStill());
        std::printf("count at each minute:");
        for (int c : watch.CountByMinute()) std::printf(" %d", c);
        std::printf("\n");
        for (const SoakWatch::Fault& f : watch.Faults())
            std::printf("FAULT at %.2f s: %s\n", f.t, f.what.c_str());
        std::printf("%s\n", watch.Faults().empty() ? "soak passed" : "soak FAILED");
        status = watch.Faults().empty() ? 0 : 1;
    }
    PlayerPrefs::Use(nullptr);
    return status;
}
