// Ten minutes of "GamePlay" headless with 50 cars of the traffic driving the whole city (no
// pedestrians, the player standing at the start), watched frame by frame: cars off the roads for
// more than 3 s, through the world, with NaN poses, on their side, or stuck in each other. Prints
// the counts and each fault; exits 1 on a NaN pose or a fall (the rest are reported as counts).
// --quick runs 30 s. The cars keep their physics wherever they are, so the run judges the driving on
// real wheels; HC_TRAFFIC_FAR=1 lets far cars follow their lanes without physics, as in play.
// Run by scripts/traffic_soak.sh.
#include <cstdio>
#include <cstdlib>

#include "bench/support/FrameTimes.h"
#include "bench/support/GameplayWorld.h"
#include "bench/support/RunLength.h"
#include "bench/support/TrafficCars.h"
#include "bench/traffic/TrafficWatch.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "traffic/AIVehicle.h"

int main(int argc, char** argv) {
    using namespace hc;
    using namespace hc::bench;
    constexpr int kCars = 50;
    RunLength length;
    if (!ParseRunLength(argc, argv, {0, 36000}, {0, 1800}, length)) return 2;
    Log::SetConsoleEnabled(false);
    GameplayWorld world;
    world.LoadGameplay();
    Engine& engine = world.engine();
    TrafficCars::Clear(engine);
    const int placed = TrafficCars::Fill(engine, kCars, 3);
    if (!std::getenv("HC_TRAFFIC_FAR")) {
        for (AIVehicle* car : engine.FindObjectsOfType<AIVehicle>()) car->farDistance = 1e9f;
    }

    TrafficWatch watch;
    FrameTimes frames;
    frames.Reserve(static_cast<size_t>(length.measuredFrames));
    for (int i = 0; i < length.measuredFrames; ++i) {
        const auto start = Clock::now();
        engine.RunFrame(GameplayWorld::kFrameTime);
        frames.Add(Milliseconds(start, Clock::now()));
        watch.AfterFrame(engine);
    }
    const TrafficWatch::Counts& c = watch.counts();
    std::printf("traffic soak: %.0f s of game time, %d cars placed, %d seen, at most %d driving at once\n",
                length.measuredFrames * static_cast<double>(GameplayWorld::kFrameTime), placed, c.carsSeen,
                c.mostLive);
    std::printf("median frame %.3f ms, max %.2f ms; %.0f units driven in all\n", frames.Median(),
                frames.Max(), c.distance);
    std::printf(
        "off the roads > %.0f s: %d (longest spell back on the road after %.1f s); fell through: %d; "
        "NaN poses: %d; on their side > %.0f s: %d; stuck pairs: %d\n",
        TrafficWatch::kOffRoadSeconds, c.offRoad, c.longestOffRoad, c.fell, c.nan,
        TrafficWatch::kOverturnedSeconds, c.overturned, c.stuckPairs);
    for (const std::string& f : watch.Faults()) std::printf("FAULT %s\n", f.c_str());
    const bool broken = c.nan > 0 || c.fell > 0;
    std::printf("%s\n", broken ? "traffic soak FAILED" : "traffic soak done");
    return broken ? 1 : 0;
}
