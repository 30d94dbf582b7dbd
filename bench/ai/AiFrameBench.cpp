// The city's AI at scale and the whole play frame, headless, in the real "GamePlay" scene.
//
// ai_frame_500: 500 people of the real templates on the city's navigation mesh, each with its own
// brain (the decision pass ten times a second, wandering, the alarm reactions), plus the player's
// alarm scan and the population creator and removers. The AI's share of a frame is what the frame
// spends in the per-frame callbacks (scan, creator, removers), the timed calls and sequences (the
// decision passes) and the navigation agents' step (timed by hooks placed just before and after
// it); the figure is the median of that share over the measured frames. The player fires now and
// then (the alarm makes the armed hunt), so hunting and shooting passes are in the sample too.
//
// city_frame_default: the whole frame of "GamePlay" with the scene's own population, measured once
// the creator has filled it to its cap.
#include <chrono>
#include <cstdio>

#include "ai/AICharacterControl.h"
#include "bench/support/CityPeople.h"
#include "bench/support/FrameTimes.h"
#include "bench/support/GameplayWorld.h"
#include "bench/support/RunLength.h"
#include "content/city/CityInfo.h"
#include "core/AIContoller.h"
#include "core/GlobalConstant.h"
#include "platform/core/EngineService.h"
#include "platform/core/Log.h"

namespace hc::bench {
namespace {

// Brackets the navigation agents' step of the animation phase.
class NavStepTimer final : public EngineService {
  public:
    void RegisterPhases(FramePhases& phases) override {
        phases.Add(FramePhase::Animation, phase_order::kNavigationAgents - 1,
                   [this](const TimeState&) { start_ = Clock::now(); });
        phases.Add(FramePhase::Animation, phase_order::kNavigationAgents + 1,
                   [this](const TimeState&) { lastMs = Milliseconds(start_, Clock::now()); });
    }
    double lastMs = 0;

  private:
    Clock::time_point start_;
};

constexpr int kPeople = 500;
constexpr int kAlarmEveryFrames = 600;  // a shot every 10 s of game time

double AiShare(const FrameProfiler& profiler, const NavStepTimer& nav) {
    return profiler.LastMs(static_cast<int>(FramePhase::Update)) +
           profiler.LastMs(static_cast<int>(FramePhase::TimedCalls)) +
           profiler.LastMs(static_cast<int>(FramePhase::Sequences)) + nav.lastMs;
}

struct AiOutcome {
    FrameTimes ai, whole;
    int hunting = 0;
    int people = 0;  // with a brain at the end
};

AiOutcome RunCrowd(const RunLength& length) {
    GameplayWorld world;
    Engine& engine = world.engine();
    NavStepTimer& nav = engine.AddService<NavStepTimer>();
    world.LoadGameplay();
    const CityInfo* info = CityInfo::Find();
    if (!info || !info->layout) {
        std::fprintf(stderr, "the gameplay scene built no city\n");
        return {};
    }
    PlacePeople(engine, *info->layout, kPeople);
    // The armed hunt the shots start would otherwise beat the player to death and reload the scene
    // without its crowd.
    world.KeepPlayGoing();
    engine.profiler().SetEnabled(true);
    AiOutcome out;
    out.ai.Reserve(static_cast<size_t>(length.measuredFrames));
    out.whole.Reserve(static_cast<size_t>(length.measuredFrames));
    for (int i = 0; i < length.warmupFrames + length.measuredFrames; ++i) {
        if (i % kAlarmEveryFrames == 0) GlobalConstant::runOnFire = true;
        const auto start = Clock::now();
        world.RunFrame();
        const double whole = Milliseconds(start, Clock::now());
        if (i < length.warmupFrames) continue;
        out.ai.Add(AiShare(engine.profiler(), nav));
        out.whole.Add(whole);
    }
    for (AICharacterControl* brain : engine.FindObjectsOfType<AICharacterControl>()) {
        out.hunting += brain->isAttack;
        ++out.people;
    }
    return out;
}

struct CityOutcome {
    FrameTimes frames;
    int humans = 0, cap = 0;
};

CityOutcome RunDefault(const RunLength& length) {
    GameplayWorld world;
    Engine& engine = world.engine();
    world.LoadGameplay();
    CityOutcome out;
    out.frames.Reserve(static_cast<size_t>(length.measuredFrames));
    for (int i = 0; i < length.warmupFrames; ++i) engine.RunFrame(GameplayWorld::kFrameTime);
    for (int i = 0; i < length.measuredFrames; ++i) {
        const auto start = Clock::now();
        engine.RunFrame(GameplayWorld::kFrameTime);
        out.frames.Add(Milliseconds(start, Clock::now()));
    }
    if (AIContoller* manager = AIContoller::manager.Get()) {
        out.humans = manager->currentHumans;
        out.cap = manager->maxHumans;
    }
    return out;
}

}  // namespace
}  // namespace hc::bench

int main(int argc, char** argv) {
    using namespace hc::bench;
    // The creator adds one person every 2 s: 20 s of warm-up fill the default population.
    RunLength length;
    if (!ParseRunLength(argc, argv, {1200, 1800}, {120, 120}, length)) return 2;
    hc::Log::SetConsoleEnabled(false);

    const AiOutcome crowd = RunCrowd(length);
    std::printf(
        "500 people: AI share median %.3f ms, p90 %.3f ms, p99 %.3f ms; whole frame median %.2f ms over %zu "
        "frames; %d people, %d hunting at the end\n",
        crowd.ai.Median(), crowd.ai.Percentile(90), crowd.ai.Percentile(99), crowd.whole.Median(),
        crowd.ai.Count(), crowd.people, crowd.hunting);
    const CityOutcome city = RunDefault(length);
    std::printf(
        "default population (%d of %d people): median %.3f ms, p99 %.3f ms, max %.2f ms over %zu frames\n",
        city.humans, city.cap, city.frames.Median(), city.frames.Percentile(99), city.frames.Max(),
        city.frames.Count());
    std::fflush(stdout);
    std::printf("figure ai_frame_500 %.3f ms\n", crowd.ai.Median());
    std::printf("figure city_frame_default %.3f ms\n", city.frames.Median());
    return 0;
}
