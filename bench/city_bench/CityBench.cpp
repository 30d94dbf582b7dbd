// The standard city scene for comparing engines, built through the engine's own API as a game would:
// a 600 x 600 ground, 500 box buildings on a 25 x 20 grid of 24 x 30 blocks, 200 boxes dropped into the
// streets, 8 ray-steered cars, 8 walkers on the baked navigation mesh, 10,000 components with a
// per-frame callback and 1,000 with a physics-step callback. Physics at 50 Hz, frames of 1/60 s.
// The per-frame components are switched on and off in alternating blocks of frames, so the cost of
// dispatching them is the difference of the two medians.
#include <cstdio>
#include <vector>

#include "bench/city_bench/RayCar.h"
#include "bench/support/FrameTimes.h"
#include "bench/support/RunLength.h"
#include "bench/support/Wanderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace hc::bench {
namespace {

constexpr float kFrame = 1.0f / 60;
// The grid and the ground share one extent: 25 columns of 24 and 20 rows of 30 both make 600,
// twice kHalf. Change the counts, block sizes and kHalf together, or buildings miss the ground or
// leave part of it empty.
constexpr float kHalf = 300;
constexpr int kColumns = 25, kRows = 20;
constexpr float kBlockX = 24, kBlockZ = 30;
constexpr int kBoxes = 200, kCars = 8, kWalkers = 8;
constexpr int kPerFrame = 10000, kPhysicsStep = 1000;
constexpr int kBlockFrames = 100;  // frames per on or off block
constexpr float kWalkRange = 80;

// The body is tiny so that calling it is most of its cost. The recurrence settles near 1000, where
// the 0.1% loss equals the 1 added, so the value stays finite however long the run.
class FrameTick : public Component {
  public:
    void Update() override { value = value * 0.999f + 1.0f; }
    float value = 0;
};

// Left enabled throughout the run, so its cost falls in both the on and the off frames and drops
// out of their difference.
class StepTick : public Component {
  public:
    void FixedUpdate() override { value = value * 0.999f + 1.0f; }
    float value = 0;
};

// Takes the box's centre, not its base, and adds no Rigidbody, so physics does not move it.
GameObject& StaticBox(Engine& engine, const char* name, Vector3 center, Vector3 size) {
    GameObject& o = engine.CreateGameObject(name);
    o.transform().SetPosition(center);
    o.AddComponent<BoxCollider>().size = size;
    return o;
}

// A point on the centre line of a random street (between two columns or two rows of blocks).
Vector3 StreetPoint() {
    // Line k separates columns k - 1 and k: k = 1 gives x = -276, between centres -288 and -264.
    // Buildings are at most 20 wide, so at least 2 units stay clear on either side here, and 5
    // along the row streets. The other coordinate stops 5 short of the ground's edge.
    if (Random::Range(0, 2) == 0) {
        const float x = -kHalf + kBlockX * static_cast<float>(Random::Range(1, kColumns));
        return {x, 0, Random::Range(-kHalf + 5, kHalf - 5)};
    }
    const float z = -kHalf + kBlockZ * static_cast<float>(Random::Range(1, kRows));
    return {Random::Range(-kHalf + 5, kHalf - 5), 0, z};
}

// Hands back raw pointers to the per-frame components through ticks; the engine owns them, so they
// hold only while their objects live.
void BuildCity(Engine& engine, std::vector<FrameTick*>& ticks) {
    // Everything random below comes from this one stream. Adding, removing or moving a draw
    // changes whatever is placed after it, and timings then no longer compare with earlier runs.
    Random::Seed(2024);
    // Centred at -0.5 with height 1, so the top face lies at y = 0, the level the rest of the city
    // is placed against.
    GameObject& ground = StaticBox(engine, "Ground", {0, -0.5f, 0}, {2 * kHalf, 1, 2 * kHalf});
    ground.AddComponent<NavMeshArea>().area = 1;
    for (int i = 0; i < kColumns; ++i) {
        for (int j = 0; j < kRows; ++j) {
            const float w = Random::Range(12.0f, 20.0f), d = Random::Range(12.0f, 20.0f),
                        h = Random::Range(10.0f, 60.0f);
            // Half a block in from the grid line, so column 0 is centred at x = -288 and row 0 at
            // z = -285; h / 2 stands the base on the ground.
            const Vector3 center{-kHalf + kBlockX * (static_cast<float>(i) + 0.5f), h / 2,
                                 -kHalf + kBlockZ * (static_cast<float>(j) + 0.5f)};
            StaticBox(engine, "Building", center, {w, h, d});
        }
    }
    for (int i = 0; i < kBoxes; ++i) {
        GameObject& box = engine.CreateGameObject("Crate");
        box.transform().SetPosition(StreetPoint() + Vector3{0, Random::Range(5.0f, 30.0f), 0});
        box.AddComponent<BoxCollider>();
        box.AddComponent<Rigidbody>();
    }
    for (int i = 0; i < kCars; ++i) {
        // At crossings, heading along a street in each of the four directions in turn.
        GameObject& car = engine.CreateGameObject("Car");
        // Crossings run diagonally from (-228, -210) for car 0 to (108, 210) for car 7. The row
        // index is the tighter limit: a tenth car would get 21 and land at z = 330, off the
        // ground.
        const float x = -kHalf + kBlockX * static_cast<float>(3 + 2 * i);
        const float z = -kHalf + kBlockZ * static_cast<float>(3 + 2 * i);
        // Half the body's height of 1.5 is 0.75, so the car starts 0.01 clear of the ground
        // instead of touching it.
        car.transform().SetPositionAndRotation({x, 0.76f, z},
                                               Rot::Euler(0, 90.0f * static_cast<float>(i % 4), 0));
        auto& shape = car.AddComponent<BoxCollider>();
        // The length of 4 along z must stay twice RayCar's halfLength, which places the ray origin
        // just beyond the front face.
        shape.size = {2, 1.5f, 4};
        shape.friction = 0.05f;
        auto& body = car.AddComponent<Rigidbody>();
        body.mass = 100;
        body.drag = 0.5f;
        // Leaves yaw as the only free rotation, the one RayCar steers, so a collision cannot tip
        // the car over.
        body.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
        car.AddComponent<RayCar>();
    }
    for (int i = 0; i < kWalkers; ++i) {
        GameObject& walker = engine.CreateGameObject("Walker");
        walker.transform().SetPosition(StreetPoint());
        walker.AddComponent<NavMeshAgent>();
        walker.AddComponent<Wanderer>().range = kWalkRange;
    }
    ticks.reserve(kPerFrame);
    for (int i = 0; i < kPerFrame; ++i) {
        GameObject& o = engine.CreateGameObject("Tick");
        ticks.push_back(&o.AddComponent<FrameTick>());
        // The first 1,000 objects carry both callbacks, so the scene has 10,000 tick objects, not
        // 11,000.
        if (i < kPhysicsStep) o.AddComponent<StepTick>();
    }
}

}  // namespace
}  // namespace hc::bench

int main(int argc, char** argv) {
    using namespace hc;
    using namespace hc::bench;
    RunLength length;
    if (!ParseRunLength(argc, argv, {300, 3000}, {60, 400}, length)) return 2;
    Log::SetConsoleEnabled(false);

    Engine engine;
    engine.AddService<PhysicsWorld>();
    auto& nav = engine.AddService<NavigationService>();
    std::vector<FrameTick*> ticks;
    // The builder holds ticks by reference and appends to it, so the vector must exist until the
    // load is done and fits a single load of the scene.
    engine.RegisterScene("CityBench", [&](Engine& e) { BuildCity(e, ticks); });

    const auto start = Clock::now();
    engine.LoadScene("CityBench");
    engine.RunFrame(kFrame);  // the build, then the bake once the scene has loaded
    const double startupMs = Milliseconds(start, Clock::now());
    // Only a warning: the run goes on and still prints its figures, but the walkers had no mesh to
    // walk on.
    if (!nav.HasNavMesh()) std::fprintf(stderr, "the city baked no navigation mesh\n");

    for (int i = 0; i < length.warmupFrames; ++i) engine.RunFrame(kFrame);
    // These counters are shared by all cars and have been growing since the first physics step;
    // zeroing them here limits the ray figure to the measured frames.
    RayCar::raysCast = 0;
    RayCar::castMilliseconds = 0;
    FrameTimes on, off;
    bool ticking = true;
    for (int i = 0; i < length.measuredFrames; ++i) {
        // Frames 0 to 99 are on, 100 to 199 off, and so on: 3,000 frames give 1,500 of each, 400
        // give 200. A run of 100 frames or fewer would leave the off side without samples.
        const bool wanted = (i / kBlockFrames) % 2 == 0;
        // Switches only at block borders and before the clock is read, so the 10,000 SetEnabled
        // calls are not timed as part of a frame.
        if (wanted != ticking) {
            for (FrameTick* t : ticks) t->SetEnabled(wanted);
            ticking = wanted;
        }
        const auto t0 = Clock::now();
        engine.RunFrame(kFrame);
        (ticking ? on : off).Add(Milliseconds(t0, Clock::now()));
    }

    // Not reset after warm-up here, so unlike the ray counters this total covers the whole run.
    int arrivals = 0;
    for (Wanderer* w : engine.FindObjectsOfType<Wanderer>()) arrivals += w->arrivals;
    int sleeping = 0;
    for (Rigidbody* b : engine.FindObjectsOfType<Rigidbody>()) sleeping += b->IsSleeping() ? 1 : 0;
    // Each car adds its speed already divided by kCars, so the sum is the mean at the last frame;
    // a car without a body would count as standing still.
    float carSpeed = 0;
    for (RayCar* car : engine.FindObjectsOfType<RayCar>()) {
        if (auto* body = car->gameObject().GetComponent<Rigidbody>())
            carSpeed += Vec::Magnitude(body->velocity) / kCars;
    }
    std::printf(
        "city bench: start-up %.1f ms (bake %.1f ms, %d tiles); frames with the per-frame components on: "
        "median "
        "%.3f ms, p99 %.3f ms (%zu frames); off: median %.3f ms (%zu frames); %lld rays in %.1f ms; "
        "%d walker arrivals; cars at %.1f m/s; %d of %d bodies asleep\n",
        startupMs, nav.LastBakeMilliseconds(), nav.TileCount(), on.Median(), on.Percentile(99), on.Count(),
        off.Median(), off.Count(), RayCar::raysCast, RayCar::castMilliseconds, arrivals, carSpeed, sleeping,
        kBoxes + kCars);
    std::printf("figure city_bench_startup_ms %.1f ms\n", startupMs);
    std::printf("figure city_bench_frame_ms %.3f ms\n", on.Median());
    // The medians are in milliseconds, hence the factor 1000: 2.0 on against 1.5 off would give
    // 500 us, or 50 ns per callback. Noise can push a small difference below zero.
    std::printf("figure city_bench_dispatch_10k_us %.1f us\n", (on.Median() - off.Median()) * 1000.0);
    std::printf("figure city_bench_rays_per_ms %.0f\n",
                static_cast<double>(RayCar::raysCast) / RayCar::castMilliseconds);
    return 0;
}
