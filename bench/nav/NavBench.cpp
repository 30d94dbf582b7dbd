// Navigation benchmarks: the bake of a 600 x 600 city block grid, and 500 agents walking for 10 s
// of game time through the engine and its navigation service against a bare crowd of the library
// holding the same agents on the same mesh and paths.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/nav/CrowdBaseline.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/nav/NavBakeGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationService.h"

namespace hc {
namespace {

constexpr float kCitySize = 600;
constexpr int kAgents = 500;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 600;  // 10 s

// Streets 12 wide between 28 x 28 buildings on raised pavements, lamp posts at the corners.
NavBakeGeometry City() {
    NavBakeGeometry g;
    g.AddBox({kCitySize / 2, -0.5f, kCitySize / 2}, {kCitySize / 2, 0.5f, kCitySize / 2}, kIdentity, 1);
    Random::Seed(7);
    constexpr float pitch = 40;
    for (float x = pitch / 2; x < kCitySize; x += pitch) {
        for (float z = pitch / 2; z < kCitySize; z += pitch) {
            g.AddBox({x, 0.075f, z}, {16, 0.075f, 16}, kIdentity, 1);
            const float height = Random::Range(8.0f, 60.0f);
            g.AddBox({x, height / 2, z}, {14, height / 2, 14}, kIdentity, 0);
            for (float dx : {-15.5f, 15.5f}) {
                for (float dz : {-15.5f, 15.5f}) {
                    g.AddCylinder({x + dx, 0, z + dz}, {x + dx, 4, z + dz}, 0.15f, 0);
                }
            }
        }
    }
    return g;
}

struct Walk {
    Vector3 from, to;
};

// Seeded street points and destinations 40 to 80 units away.
std::vector<Walk> Walks() {
    std::vector<Walk> walks;
    Random::Seed(11);
    while (static_cast<int>(walks.size()) < kAgents) {
        NavMeshHit a, b;
        const Vector3 p{Random::Range(0.0f, kCitySize), 0, Random::Range(0.0f, kCitySize)};
        const Vector3 d = Random::InsideUnitSphere() * 40.0f;
        const Vector3 q = p + Vector3{d.x + (d.x < 0 ? -40.0f : 40.0f), 0, d.z};
        if (!NavMesh::SamplePosition(p, a, 20, 1) || !NavMesh::SamplePosition(q, b, 20, 1)) continue;
        walks.push_back({a.position, b.position});
    }
    return walks;
}

// One engine for the crowd runs: its service holds the city mesh.
struct World {
    Engine engine;
    NavigationService& nav = engine.AddService<NavigationService>();
    std::vector<Walk> walks;
    World() {
        nav.ClearGeometrySources();
        nav.crowdSettings.capacity = 512;  // both crowds get the same room
        nav.Bake(City());
        walks = Walks();
    }
};

World& TheWorld() {
    static World world;
    return world;
}

// The bake on every hardware thread, and on two (the smallest machines the game runs on).
void BM_NavMeshBake600(benchmark::State& state) {
    const NavBakeGeometry city = City();
    NavigationService nav;
    nav.bakeSettings.threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const bool baked = nav.Bake(city);
        benchmark::DoNotOptimize(std::as_const(baked));
    }
    state.counters["tiles"] = nav.TileCount();
    state.counters["polygons"] = nav.PolygonCount();
}

void BM_CrowdThroughService(benchmark::State& state) {
    World& w = TheWorld();
    std::vector<GameObject*> objects;
    for (const Walk& walk : w.walks) {
        GameObject& object = w.engine.CreateGameObject("Walker");
        object.transform().SetPosition(walk.from);
        const bool planned = object.AddComponent<NavMeshAgent>().SetDestination(walk.to);
        objects.push_back(&object);
        if (!planned) state.SkipWithError("an agent found no path");
    }
    // Frames of no time let the path queue plan every walk before the clock starts, so both crowds
    // set out from the same places on the same paths.
    for (int i = 0; i < 10000 && w.nav.QueuedPathCount() > 0; ++i) w.engine.RunFrame(0);
    if (w.nav.QueuedPathCount() > 0) state.SkipWithError("the path queue did not drain");
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) w.engine.RunFrame(kFrame);
    }
    float walked = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        walked += Vec::Distance(objects[i]->transform().Position(), w.walks[i].from);
    }
    state.counters["walked"] = walked / static_cast<float>(objects.size());
    for (GameObject* object : objects) w.engine.Destroy(*object);
    w.engine.RunFrame(0);
}

// For every walk, another walk's start 120 to 200 units from where it ends: a far destination, as the
// game's wanderers pick them.
std::vector<Vector3> FarDestinations(const std::vector<Walk>& walks) {
    std::vector<Vector3> far;
    for (size_t i = 0; i < walks.size(); ++i) {
        Vector3 pick = walks[i].from;
        for (size_t k = 1; k < walks.size(); ++k) {
            const Vector3 candidate = walks[(i + k) % walks.size()].from;
            const float d = Vec::Distance(candidate, walks[i].to);
            if (d >= 120 && d <= 200) {
                pick = candidate;
                break;
            }
        }
        far.push_back(pick);
    }
    return far;
}

// 500 walking agents all sent somewhere far in one frame (the crowd turning round together, as when
// play ends): the worst of that frame and the two seconds after it, which carry the planning.
void BM_Retarget500(benchmark::State& state) {
    World& w = TheWorld();
    const std::vector<Vector3> far = FarDestinations(w.walks);
    std::vector<NavMeshAgent*> agents;
    for (const Walk& walk : w.walks) {
        GameObject& object = w.engine.CreateGameObject("Walker");
        object.transform().SetPosition(walk.from);
        agents.push_back(&object.AddComponent<NavMeshAgent>());
        if (!agents.back()->SetDestination(walk.to)) state.SkipWithError("an agent found no path");
    }
    for (int i = 0; i < 60; ++i) w.engine.RunFrame(kFrame);
    using Clock = std::chrono::steady_clock;
    int pendingAfter = 0;
    for (auto _ : state) {
        double worst = 0;
        for (int frame = 0; frame < 120; ++frame) {
            const auto start = Clock::now();
            if (frame == 0) {
                for (size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination(far[i]);
            }
            w.engine.RunFrame(kFrame);
            worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
            if (frame == 0) {
                pendingAfter = static_cast<int>(std::count_if(
                    agents.begin(), agents.end(), [](NavMeshAgent* a) { return a->PathPending(); }));
            }
        }
        state.SetIterationTime(worst);
    }
    int planned = 0;
    for (NavMeshAgent* agent : agents) planned += agent->HasPath() && !agent->PathPending() ? 1 : 0;
    state.counters["pending_after_frame"] = pendingAfter;
    state.counters["planned_after_2s"] = planned;
    for (NavMeshAgent* agent : agents) w.engine.Destroy(agent->gameObject());
    w.engine.RunFrame(0);
}

// The world's walks as agents of the bare crowd, with an agent's default sizes; false (the
// benchmark skipped) when one finds no path.
bool AddBareWalkers(World& w, CrowdBaseline& crowd, benchmark::State& state) {
    const NavMeshAgent defaults;
    for (const Walk& walk : w.walks) {
        if (!crowd.AddAgent(walk.from, walk.to, defaults.speed, defaults.acceleration, defaults.radius,
                            defaults.height)) {
            state.SkipWithError("an agent found no path");
            return false;
        }
    }
    return true;
}

void BM_CrowdBare(benchmark::State& state) {
    World& w = TheWorld();
    CrowdBaseline crowd(w.nav, w.nav.CrowdCapacity());
    if (!AddBareWalkers(w, crowd, state)) return;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) crowd.Update(kFrame);
    }
    float walked = 0;
    for (int i = 0; i < crowd.AgentCount(); ++i) {
        walked += Vec::Distance(crowd.Position(i), w.walks[static_cast<size_t>(i)].from);
    }
    state.counters["walked"] = walked / static_cast<float>(crowd.AgentCount());
}

// Every walker's remaining distance read once a frame (as the game's brains do) over the 10 s walk:
// only the reads are timed.
void BM_RemainingDistance(benchmark::State& state) {
    World& w = TheWorld();
    std::vector<NavMeshAgent*> agents;
    for (const Walk& walk : w.walks) {
        GameObject& object = w.engine.CreateGameObject("Walker");
        object.transform().SetPosition(walk.from);
        agents.push_back(&object.AddComponent<NavMeshAgent>());
        if (!agents.back()->SetDestination(walk.to)) state.SkipWithError("an agent found no path");
    }
    for (int i = 0; i < 10000 && w.nav.QueuedPathCount() > 0; ++i) w.engine.RunFrame(0);
    using Clock = std::chrono::steady_clock;
    double left = 0;
    for (auto _ : state) {
        double reading = 0;
        for (int i = 0; i < kFrames; ++i) {
            w.engine.RunFrame(kFrame);
            const auto start = Clock::now();
            for (NavMeshAgent* agent : agents) left += agent->RemainingDistance();
            reading += std::chrono::duration<double>(Clock::now() - start).count();
        }
        state.SetIterationTime(reading);
    }
    state.counters["mean_left"] = left / static_cast<double>(agents.size() * kFrames * state.iterations());
    for (NavMeshAgent* agent : agents) w.engine.Destroy(agent->gameObject());
    w.engine.RunFrame(0);
}

// The same walkers in the bare crowd, each measured along its whole straight path once a frame.
void BM_StraightPathBare(benchmark::State& state) {
    World& w = TheWorld();
    CrowdBaseline crowd(w.nav, w.nav.CrowdCapacity());
    if (!AddBareWalkers(w, crowd, state)) return;
    using Clock = std::chrono::steady_clock;
    double left = 0;
    for (auto _ : state) {
        double reading = 0;
        for (int i = 0; i < kFrames; ++i) {
            crowd.Update(kFrame);
            const auto start = Clock::now();
            for (int k = 0; k < crowd.AgentCount(); ++k) left += crowd.StraightPathLength(k);
            reading += std::chrono::duration<double>(Clock::now() - start).count();
        }
        state.SetIterationTime(reading);
    }
    state.counters["mean_left"] =
        left / static_cast<double>(crowd.AgentCount() * kFrames * state.iterations());
}

BENCHMARK(BM_NavMeshBake600)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_CrowdThroughService)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Retarget500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_CrowdBare)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_RemainingDistance)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_StraightPathBare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Keeps the fastest repetition of every benchmark (the least disturbed by the rest of the machine).
class BestTimes : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            const double ms = run.GetAdjustedRealTime();
            auto [it, fresh] = best_.emplace(name, ms);
            if (!fresh) it->second = std::min(it->second, ms);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Best(const std::string& name) const {
        auto it = best_.find(name);
        return it == best_.end() ? std::numeric_limits<double>::quiet_NaN() : it->second;
    }

  private:
    std::map<std::string, double> best_;
};

}  // namespace
}  // namespace hc

int main(int argc, char** argv) {
    hc::Log::SetConsoleEnabled(false);
    // Interleave the repetitions so that load from elsewhere falls on both crowds alike.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    hc::BestTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double bake = reporter.Best("BM_NavMeshBake600/0");
    const double bakeTwo = reporter.Best("BM_NavMeshBake600/2");
    const double service = reporter.Best("BM_CrowdThroughService");
    const double bare = reporter.Best("BM_CrowdBare");
    const double retarget = reporter.Best("BM_Retarget500");
    std::printf("figure crowd_service_500x10s %.1f ms\n", service);
    std::printf("figure crowd_bare_500x10s %.1f ms\n", bare);
    std::printf("figure nav_retarget_500_worst_ms %.2f ms\n", retarget);
    std::printf("figure navmesh_bake_600_2threads %.1f ms\n", bakeTwo);
    std::printf("figure navmesh_bake_600 %.1f ms\n", bake);
    std::printf("ratio crowd_update %.3f\n", service / bare);
    const double reads = reporter.Best("BM_RemainingDistance");
    std::printf("figure remaining_distance_500x10s %.2f ms\n", reads);
    std::printf("ratio remaining_distance %.3f\n", reads / reporter.Best("BM_StraightPathBare"));
    return 0;
}
