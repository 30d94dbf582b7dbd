// Loading the real "GamePlay" scene headless: the scene, then at the start of play the player, the
// city and its navigation bake, each load in a fresh engine. The first load of the process also
// generates the city's layout and builds the template tables; the later ones reuse them, as a reload
// of the game does.
#include <cstdio>

#include "bench/support/FrameTimes.h"
#include "bench/support/GameplayWorld.h"
#include "bench/support/RunLength.h"
#include "platform/core/Log.h"
#include "platform/nav/NavigationService.h"

int main(int argc, char** argv) {
    using namespace hc::bench;
    // Here a "frame" is one whole load; no warm-up beyond the first, which is reported apart.
    RunLength length;
    if (!ParseRunLength(argc, argv, {0, 7}, {0, 2}, length)) return 2;
    hc::Log::SetConsoleEnabled(false);
    double first = 0;
    FrameTimes loads, bakes;
    for (int i = 0; i <= length.measuredFrames; ++i) {
        GameplayWorld world;
        const double ms = world.LoadGameplay();
        auto* nav = world.engine().GetService<hc::NavigationService>();
        if (!nav || !nav->HasNavMesh()) {
            std::fprintf(stderr, "the gameplay scene baked no navigation mesh\n");
            return 1;
        }
        std::printf("load %d: %.1f ms (bake %.1f ms, %zu objects)\n", i, ms, nav->LastBakeMilliseconds(),
                    world.engine().ObjectCount());
        if (i == 0) {
            first = ms;
            continue;
        }
        loads.Add(ms);
        bakes.Add(nav->LastBakeMilliseconds());
    }
    std::printf("figure city_load_first %.1f ms\n", first);
    std::printf("figure city_nav_bake %.1f ms\n", bakes.Median());
    std::printf("figure city_load %.1f ms\n", loads.Median());
    return 0;
}
