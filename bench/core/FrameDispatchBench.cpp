// The engine's frame loop against a plain loop of virtual calls over the same components:
// 10,000 per-frame callbacks and 1,000 physics-step callbacks, one fixed step per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"

#include "bench/support/Median.h"

namespace hc {
namespace {

constexpr int kPerFrame = 10000;
constexpr int kPhysics = 1000;
constexpr float kStep = 0.02f;  // equal to the fixed step: exactly one physics step per frame

// The same small piece of work in both kinds of callback.
class Mover : public Component {
  public:
    void Update() override { value = value * 0.999f + 1.0f; }
    float value = 0;
};

class Body : public Component {
  public:
    void FixedUpdate() override { value = value * 0.999f + 1.0f; }
    float value = 0;
};

struct World {
    Engine engine;
    std::vector<Component*> movers;
    std::vector<Component*> bodies;

    World() {
        movers.reserve(kPerFrame);
        for (int i = 0; i < kPerFrame; ++i) {
            GameObject& object = engine.CreateGameObject("mover");
            movers.push_back(&object.AddComponent<Mover>());
            if (i < kPhysics) bodies.push_back(&object.AddComponent<Body>());
        }
        engine.RunFrame(kStep);  // runs the start steps, so every later frame is steady
    }

    void PlainFrame() {
        for (Component* c : bodies) c->FixedUpdate();
        for (Component* c : movers) c->Update();
    }
    float Probe() const { return static_cast<const Mover*>(movers.back())->value; }
};

World& SharedWorld() {
    static World world;
    return world;
}

void BM_EngineFrame(benchmark::State& state) {
    World& world = SharedWorld();
    for (auto _ : state) {
        world.engine.RunFrame(kStep);
        benchmark::ClobberMemory();
    }
    const float probe = world.Probe();
    benchmark::DoNotOptimize(std::as_const(probe));
}

void BM_PlainLoop(benchmark::State& state) {
    World& world = SharedWorld();
    for (auto _ : state) {
        world.PlainFrame();
        benchmark::ClobberMemory();
    }
    const float probe = world.Probe();
    benchmark::DoNotOptimize(std::as_const(probe));
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The summary times the two in alternating pairs of frames, so load from other processes on a
// shared machine falls on both alike; the median of each side gives the ratio.
std::pair<double, double> PairedMedians(int pairs) {
    World& world = SharedWorld();
    using Clock = std::chrono::steady_clock;
    std::vector<double> engineUs, plainUs;
    const double fixedBefore = world.engine.time().fixedTime;
    for (int i = 0; i < pairs; ++i) {
        const auto t0 = Clock::now();
        world.engine.RunFrame(kStep);
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        world.PlainFrame();
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        engineUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        plainUs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    const float probe = world.Probe();
    benchmark::DoNotOptimize(std::as_const(probe));
    const double steps = (world.engine.time().fixedTime - fixedBefore) / kStep;
    if (std::abs(steps - pairs) > 0.5)
        std::fprintf(stderr, "expected one physics step per frame, got %.0f\n", steps);
    return {bench::Median(engineUs), bench::Median(plainUs)};
}

}  // namespace
}  // namespace hc

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    constexpr int kPairs = 4000;
    const auto [engineUs, plainUs] = hc::PairedMedians(kPairs);
    std::printf("paired frames: engine %.1f us, plain loop %.1f us (medians of %d alternating pairs)\n",
                engineUs, plainUs, kPairs);
    std::printf("ratio frame_dispatch %.3f\n", engineUs / plainUs);
    std::printf("figure frame_dispatch_engine %.1f us\n", engineUs);
    return 0;
}
