// The real "GamePlay" city filled with people and traffic, headless: pedestrians of the real
// templates wandering on the city's navigation mesh, cars of the real templates driven along its
// streets by their own traffic drivers on their physics wheels. Frame times at 500 + 200 and 1,000 + 400 (the
// scaling ratio), and the scene as it loads by default.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "ai/PedestrianSimulationLevel.h"
#include "bench/support/CityPeople.h"
#include "bench/support/FrameTimes.h"
#include "bench/support/GameplayWorld.h"
#include "bench/support/RunLength.h"
#include "bench/support/TrafficCars.h"
#include "bench/support/Wanderer.h"
#include "content/city/CityInfo.h"
#include "content/vehicles/VehicleTemplates.h"
#include "core/AIContoller.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/Rigidbody.h"
#include "traffic/AIVehicle.h"

namespace hc::bench {
namespace {

constexpr float kWanderRange = 60;
constexpr std::uint64_t kCarSeed = 7;
constexpr float kNeverFar = 1e9f;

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
    int cars = 0;         // traffic vehicles driving at the end
    int farCars = 0;      // of those, at their far level (none: they are held on their wheels)
    double carSpeed = 0;  // mean at the end, m/s
    int carsUpright = 0;
    size_t objects = 0;
    double reloadMs = 0;  // loading "GamePlay" again over the crowd: its removal and the new city
};

void SpawnPedestrians(Engine& engine, const CityLayout& city, int count) {
    for (GameObject* person : PlacePeople(engine, city, count))
        person->AddComponent<Wanderer>().range = kWanderRange;
}

// Cars of the real templates (no bikes), made by the game's own vehicle creator on free nodes all
// over the city with their routes, driven by their own traffic drivers. They are held on their
// physics wheels wherever they are: the far level would make most of them kinematic.
int SpawnCars(Engine& engine, int count) {
    AIContoller* manager = AIContoller::manager.Get();
    if (!manager) return 0;
    const std::vector<TemplateRef> traffic = manager->vehicleTemplates;
    manager->vehicleTemplates.clear();
    for (size_t i = 0; i < VehicleTemplates::CarStyles().size(); ++i)
        manager->vehicleTemplates.push_back(VehicleTemplates::Car(static_cast<int>(i), true));
    const int live = TrafficCars::Fill(engine, count, kCarSeed);
    manager->vehicleTemplates = traffic;
    for (AIVehicle* car : engine.FindObjectsOfType<AIVehicle>()) car->farDistance = kNeverFar;
    if (live < count) std::fprintf(stderr, "room for only %d of %d cars on the network\n", live, count);
    return live;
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
    if (population.cars > 0) SpawnCars(engine, population.cars);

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
    int driving = 0;
    for (AIVehicle* car : engine.FindObjectsOfType<AIVehicle>()) {
        if (car->vehicleStatus != VehicleStatus::AI) continue;
        ++driving;
        out.farCars += car->IsFar() ? 1 : 0;
        if (car->transform().Up().y > 0.9f) ++out.carsUpright;
        if (auto* body = car->gameObject().GetComponent<Rigidbody>())
            out.carSpeed += Vec::Magnitude(body->velocity);
    }
    out.cars = driving;
    if (driving > 0) out.carSpeed /= driving;
    out.reloadMs = world.LoadGameplay();
    return out;
}

void Describe(const char* name, const Outcome& o) {
    std::printf(
        "%s: median %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms over %zu frames; %zu objects, %d agents "
        "(%d far), "
        "%d arrivals, %d cars (%d far), %d upright at %.1f m/s; resident %.0f MB; reloaded in "
        "%.1f ms\n",
        name, o.frames.Median(), o.frames.Percentile(90), o.frames.Percentile(99), o.frames.Max(),
        o.frames.Count(), o.objects, o.agents, o.farPeople, o.arrivals, o.cars, o.farCars, o.carsUpright,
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
