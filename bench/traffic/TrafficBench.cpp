// The traffic's cost in the real "GamePlay" city, headless: the whole frame with no traffic, with 8
// cars and with 200 cars of the real templates driving themselves (their drivers, sensor rays,
// driving components on physics wheels, lamps and junction lights), pedestrians taken away in all
// three. The traffic frame is the median frame with the cars less the median frame without them,
// measured in the same run. Then the sensor fan of all 200 cars cast through the physics service,
// as rays per millisecond. Far cars follow their lanes without physics, as in play; HC_TRAFFIC_NEAR=1
// keeps every car on its physics wheels; HC_TRAFFIC_PROFILE=1 prints the frame phases of the 200-car run
// to standard error. Pin it to one core: `taskset -c 0`.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "bench/support/FrameTimes.h"
#include "bench/support/GameplayWorld.h"
#include "bench/support/RunLength.h"
#include "bench/support/TrafficCars.h"
#include "content/traffic/TrafficVehicles.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/WheelCollider.h"
#include "traffic/AIVehicle.h"

namespace hc::bench {
namespace {

double MedianFrame(Engine& engine, const RunLength& length) {
    for (int i = 0; i < length.warmupFrames; ++i) engine.RunFrame(GameplayWorld::kFrameTime);
    FrameTimes frames;
    frames.Reserve(static_cast<size_t>(length.measuredFrames));
    for (int i = 0; i < length.measuredFrames; ++i) {
        const auto start = Clock::now();
        engine.RunFrame(GameplayWorld::kFrameTime);
        frames.Add(Milliseconds(start, Clock::now()));
    }
    return frames.Median();
}

// Every car on its physics wheels when HC_TRAFFIC_NEAR is set, every car that can be far when
// HC_TRAFFIC_FAR is (to price each level); returns how many cars are far now.
int FarCars(Engine& engine) {
    const bool near = std::getenv("HC_TRAFFIC_NEAR") != nullptr;
    const bool allFar = std::getenv("HC_TRAFFIC_FAR") != nullptr;
    int far = 0;
    for (AIVehicle* car : engine.FindObjectsOfType<AIVehicle>()) {
        if (near) car->farDistance = 1e9f;
        if (allFar) {
            car->farDistance = -1e9f;
            car->farSeenDistance = 0;
        }
        far += car->IsFar() ? 1 : 0;
    }
    return far;
}

long long SensorRays(Engine& engine) {
    long long n = 0;
    for (const AIVehicle* car : engine.FindObjectsOfType<AIVehicle>()) n += car->RaysCast();
    return n;
}

int RollingWheels(Engine& engine) {
    int n = 0;
    for (const WheelCollider* w : engine.FindObjectsOfType<WheelCollider>())
        n += w->IsActiveAndEnabled() ? 1 : 0;
    return n;
}

// Vehicles going far or coming back per second of play, over `frames` frames.
double LevelChangesPerSecond(Engine& engine, int frames) {
    std::vector<AIVehicle*> cars = engine.FindObjectsOfType<AIVehicle>();
    std::vector<Ref<AIVehicle>> refs(cars.begin(), cars.end());
    std::vector<bool> was;
    for (AIVehicle* car : cars) was.push_back(car->IsFar());
    int changes = 0;
    for (int f = 0; f < frames; ++f) {
        engine.RunFrame(GameplayWorld::kFrameTime);
        for (size_t i = 0; i < refs.size(); ++i) {
            const AIVehicle* car = refs[i].Get();
            if (!car || car->IsFar() == was[i]) continue;
            was[i] = car->IsFar();
            ++changes;
        }
    }
    return changes / (frames * GameplayWorld::kFrameTime);
}

int Bikes(Engine& engine) {
    int n = 0;
    for (const AIVehicle* car : engine.FindObjectsOfType<AIVehicle>())
        n += car->isBike && car->vehicleStatus == VehicleStatus::AI ? 1 : 0;
    return n;
}

// The six rays of every car's fan, cast `rounds` times; rays per millisecond.
double RaysPerMs(Engine& engine, int rounds) {
    struct Ray {
        Vector3 from, direction;
        float reach;
    };
    std::vector<Ray> rays;
    const float fan[6][2] = {{-1, 7}, {0, 10}, {1, 7}, {-3, 6}, {0, 10}, {3, 6}};
    for (const AIVehicle* car : engine.FindObjectsOfType<AIVehicle>()) {
        if (car->vehicleStatus != VehicleStatus::AI || !car->raycastPoint) continue;
        const Transform& eye = *car->raycastPoint;
        for (int i = 0; i < 6; ++i) {
            rays.push_back({eye.TransformPoint({static_cast<float>(i % 3 - 1), 0, 0}),
                            eye.TransformDirection({fan[i][0], 0, fan[i][1]}), fan[i][1]});
        }
    }
    const int mask = TrafficVehicles::SensorMask();
    int hits = 0;
    const auto start = Clock::now();
    for (int r = 0; r < rounds; ++r) {
        for (const Ray& ray : rays) {
            RaycastHit hit;
            hits += Physics::Raycast(ray.from, ray.direction, hit, ray.reach, mask) ? 1 : 0;
        }
    }
    const double ms = Milliseconds(start, Clock::now());
    std::printf("rays: %zu per round, %d rounds, %d hits, %.2f ms\n", rays.size(), rounds, hits, ms);
    return static_cast<double>(rays.size()) * rounds / ms;
}

}  // namespace
}  // namespace hc::bench

int main(int argc, char** argv) {
    using namespace hc;
    using namespace hc::bench;
    RunLength length;
    if (!ParseRunLength(argc, argv, {300, 1500}, {30, 60}, length)) return 2;
    Log::SetConsoleEnabled(false);
    GameplayWorld world;
    world.LoadGameplay();
    Engine& engine = world.engine();

    TrafficCars::Clear(engine);
    const double none = MedianFrame(engine, length);
    const int eight = TrafficCars::Fill(engine, 8, 1);
    FarCars(engine);
    const double with8 = MedianFrame(engine, length);
    const int few = TrafficCars::Live(engine);
    const int many = TrafficCars::Fill(engine, 200, 2);
    FarCars(engine);
    const bool profile = std::getenv("HC_TRAFFIC_PROFILE") != nullptr;
    engine.profiler().SetEnabled(profile);
    const long long raysBefore = SensorRays(engine);
    const double with200 = MedianFrame(engine, length);
    const double raysPerFrame =
        static_cast<double>(SensorRays(engine) - raysBefore) / (length.warmupFrames + length.measuredFrames);
    if (profile) engine.profiler().PrintReport(std::cerr);
    engine.profiler().SetEnabled(false);
    const int far = FarCars(engine);
    const int still = TrafficCars::Live(engine);
    const double changes = LevelChangesPerSecond(engine, length.quick ? 60 : 600);
    const double rays = RaysPerMs(engine, length.quick ? 20 : 200);

    std::printf(
        "frames of %d warm-up and %d measured, median: no traffic %.3f ms, %d cars %.3f ms, %d cars %.3f "
        "ms\n",
        length.warmupFrames, length.measuredFrames, none, eight, with8, many, with200);
    std::printf(
        "cars still driving at the end of each run: %d of %d, %d of %d (%d far, without physics; %d bikes)\n",
        few, eight, still, many, far, Bikes(engine));
    std::printf("sensor rays per frame with %d cars: %.0f; wheels on the ground at the end: %d\n", many,
                raysPerFrame, RollingWheels(engine));
    std::printf("vehicles changing level per second with %d cars: %.1f\n", many, changes);
    std::printf("figure traffic_frame_8 %.3f ms\n", with8 - none);
    std::printf("figure traffic_frame_200 %.3f ms\n", with200 - none);
    std::printf("figure traffic_whole_frame_200 %.3f ms\n", with200);
    std::printf("figure traffic_rays_per_ms %.0f\n", rays);
    return 0;
}
