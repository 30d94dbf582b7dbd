// The real "GamePlay" city filled with people and traffic, headless: pedestrians of the real
// templates wandering on the city's navigation mesh, cars of the real templates driving slowly
// along its streets on their physics wheels. Frame times at 500 + 200 and 1,000 + 400 (the scaling
// ratio), and the scene as it loads by default.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

#include "ai/PedestrianSimulationLevel.h"
#include "bench/population/StreetDriver.h"
#include "bench/support/CityPeople.h"
#include "bench/support/FrameTimes.h"
#include "bench/support/GameplayWorld.h"
#include "bench/support/RunLength.h"
#include "bench/support/Wanderer.h"
#include "content/city/CityInfo.h"
#include "content/vehicles/VehicleTemplates.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/Rigidbody.h"

namespace hc::bench {
namespace {

constexpr float kWanderRange = 60;
constexpr float kCarSpacing = 10;  // between the cars' starting points

struct Population {
    int pedestrians = 0;
    int cars = 0;
};

struct Outcome {
    FrameTimes frames;
    double residentMb = 0;
    int agents = 0;
    int farPeople = 0;  // at the cheap level at the end
    int arrivals = 0;
    int nodesReached = 0;
    double carSpeed = 0;  // mean at the end, m/s
    int carsUpright = 0;
    size_t objects = 0;
    double reloadMs = 0;  // loading "GamePlay" again over the crowd: its removal and the new city
};

void SpawnPedestrians(Engine& engine, const CityLayout& city, int count) {
    for (GameObject* person : PlacePeople(engine, city, count))
        person->AddComponent<Wanderer>().range = kWanderRange;
}

// Cars stand on distinct lane points of the network, in both directions of two-way streets.
void SpawnCars(Engine& engine, const std::shared_ptr<const CityLayout>& city, int count) {
    const std::shared_ptr<const TrafficNetwork> net(city, &city->traffic);
    struct Start {
        int node;
        bool forward;
    };
    std::vector<Start> starts;
    for (int n = 0; n < static_cast<int>(net->nodes.size()); ++n) {
        starts.push_back({n, true});
        if (net->paths[static_cast<size_t>(net->nodes[static_cast<size_t>(n)].path)].mode == "TwoWay")
            starts.push_back({n, false});
    }
    for (size_t i = starts.size(); i > 1; --i)
        std::swap(starts[i - 1], starts[static_cast<size_t>(Random::Range(0, static_cast<int>(i)))]);
    std::vector<Vector3> taken;
    const int styles = static_cast<int>(VehicleTemplates::CarStyles().size());
    for (const Start& s : starts) {
        if (static_cast<int>(taken.size()) == count) break;
        const Vector3 at = StreetDriver::LanePoint(*net, s.node, s.forward);
        const bool crowded = std::any_of(
            taken.begin(), taken.end(), [&](const Vector3& t) { return Vec::Distance(t, at) < kCarSpacing; });
        if (crowded) continue;
        taken.push_back(at);
        const Vector3 heading = StreetDriver::TravelDirection(*net, s.node, s.forward);
        GameObject& car =
            engine.Instantiate(*VehicleTemplates::Car(static_cast<int>(taken.size()) % styles, true),
                               at + Vector3{0, 0.05f, 0}, Rot::LookRotation(heading));
        StreetDriver::FitWheels(engine, car);
        auto& driver = car.AddComponent<StreetDriver>();
        driver.network = net;
        driver.node = s.node;
        driver.forward = s.forward;
    }
    if (static_cast<int>(taken.size()) < count)
        std::fprintf(stderr, "room for only %zu of %d cars on the network\n", taken.size(), count);
}

Outcome Run(Population population, const RunLength& length) {
    GameplayWorld world;
    Engine& engine = world.engine();
    world.LoadGameplay();
    const CityInfo* info = CityInfo::Find();
    if (!info || !info->layout) {
        std::fprintf(stderr, "the gameplay scene built no city\n");
        return {};
    }
    SpawnPedestrians(engine, *info->layout, population.pedestrians);
    SpawnCars(engine, info->layout, population.cars);

    world.KeepPlayGoing();
    for (int i = 0; i < length.warmupFrames; ++i) world.RunFrame();
    // HC_BENCH_PROFILE=1 prints the engine's per-phase times of the measured frames.
    const bool profile = std::getenv("HC_BENCH_PROFILE") != nullptr;
    engine.profiler().SetEnabled(profile);
    Outcome out;
    out.frames.Reserve(static_cast<size_t>(length.measuredFrames));
    for (int i = 0; i < length.measuredFrames; ++i) {
        const auto start = Clock::now();
        world.RunFrame();
        out.frames.Add(Milliseconds(start, Clock::now()));
    }
    if (profile) {
        engine.profiler().PrintReport(std::cerr);
        engine.profiler().SetEnabled(false);
    }
    out.residentMb = ResidentMegabytes();
    out.objects = engine.ObjectCount();
    if (auto* nav = engine.GetService<NavigationService>()) out.agents = nav->AgentCount();
    for (Wanderer* w : engine.FindObjectsOfType<Wanderer>()) out.arrivals += w->arrivals;
    for (PedestrianSimulationLevel* p : engine.FindObjectsOfType<PedestrianSimulationLevel>())
        out.farPeople += p->IsFar() ? 1 : 0;
    const std::vector<StreetDriver*> drivers = engine.FindObjectsOfType<StreetDriver>();
    for (StreetDriver* d : drivers) {
        out.nodesReached += d->nodesReached;
        if (d->transform().Up().y > 0.9f) ++out.carsUpright;
        if (auto* body = d->gameObject().GetComponent<Rigidbody>())
            out.carSpeed += Vec::Magnitude(body->velocity);
    }
    if (!drivers.empty()) out.carSpeed /= static_cast<double>(drivers.size());
    out.reloadMs = world.LoadGameplay();
    return out;
}

void Describe(const char* name, const Outcome& o) {
    std::printf(
        "%s: median %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms over %zu frames; %zu objects, %d agents "
        "(%d far), "
        "%d arrivals, %d street nodes reached, %d cars upright at %.1f m/s; resident %.0f MB; reloaded in "
        "%.1f ms\n",
        name, o.frames.Median(), o.frames.Percentile(90), o.frames.Percentile(99), o.frames.Max(),
        o.frames.Count(), o.objects, o.agents, o.farPeople, o.arrivals, o.nodesReached, o.carsUpright,
        o.carSpeed, o.residentMb, o.reloadMs);
    std::fflush(stdout);
}

void PrintCrowdFigures(const Outcome& base) {
    std::printf("figure population_frame_500_200 %.2f ms\n", base.frames.Median());
    std::printf("figure population_frame_p99_500_200 %.2f ms\n", base.frames.Percentile(99));
}

}  // namespace
}  // namespace hc::bench

int main(int argc, char** argv) {
    using namespace hc::bench;
    RunLength length;
    if (!ParseRunLength(argc, argv, {300, 1500}, {30, 120}, length)) return 2;
    hc::Log::SetConsoleEnabled(false);
    // The smaller crowd first, so its resident size is not inflated by a larger run before it.
    const Outcome base = Run({500, 200}, length);
    Describe("500 pedestrians + 200 cars", base);
    // HC_POPULATION_BASE_ONLY=1 stops here, so a profile shows the 500 + 200 frame alone.
    if (std::getenv("HC_POPULATION_BASE_ONLY")) {
        PrintCrowdFigures(base);
        return 0;
    }
    const Outcome plain = Run({0, 0}, length);
    Describe("default population", plain);
    const Outcome twice = Run({1000, 400}, length);
    Describe("1,000 pedestrians + 400 cars", twice);

    PrintCrowdFigures(base);
    std::printf("figure population_rss_500_200 %.0f MB\n", base.residentMb);
    std::printf("figure population_frame_default %.2f ms\n", plain.frames.Median());
    std::printf("figure population_reload_ms %.1f ms\n", base.reloadMs);
    std::printf("ratio population_scaling %.3f\n", twice.frames.Median() / base.frames.Median());
    return 0;
}
