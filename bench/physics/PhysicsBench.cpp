// The physics service against Bullet on its own, on the same scenes:
// - 1,000 ray casts of 10 units into a 500-box city block (Physics::Raycast vs btCollisionWorld::rayTest);
// - one world step with 200 dynamic boxes on a ground (PhysicsWorld::PhysicsStep vs stepSimulation),
//   over whole episodes of falling, settling and resting, and separately while bodies move and once
//   every body sleeps.
// Bullet's bodies get the settings the service gives its own, so the difference is the service's work.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include "bench/support/Median.h"

namespace hc {
namespace {

// CityBlock fills 25 columns and the count decides the rows, here 20. Rays draws its origins over
// that same area (x from -4 to 196, z from -4 to 156), so a new count needs new ray ranges too.
constexpr int kBoxes = 500;
constexpr int kRays = 1000;
constexpr float kRayLength = 10;
constexpr int kBodies = 200;
constexpr float kStep = 0.02f;
// Must stay a multiple of 50: StepPairs prints phases of 50 steps and indexes its samples by this
// length, so 320 would make the last phase read past the episode, and past the end of the samples
// in the last one.
constexpr int kEpisodeSteps = 300;
constexpr int kRestSteps = 200;  // stepped after each episode, when the piles have gone to sleep

// Small deterministic generator, so both sides see the same scene and rays.
struct Lcg {
    std::uint32_t state = 12345;
    float Next() {
        // The product wraps modulo 2^32, which unsigned arithmetic defines. Dropping the low 8
        // bits leaves 24, which a float holds exactly, so the result runs from 0 to just below 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

struct BoxSpec {
    Vector3 position, size;
    float yaw;
};

// A 25 x 20 grid of blocks of 8 m, buildings of varied footprint and height.
std::vector<BoxSpec> CityBlock() {
    Lcg rng;
    std::vector<BoxSpec> boxes;
    for (int i = 0; i < kBoxes; ++i) {
        // Box 37 lands in column 12, row 1, so at x = 96, z = 8.
        float x = static_cast<float>(i % 25) * 8.0f, z = static_cast<float>(i / 25) * 8.0f;
        // Braces evaluate left to right, so the draws come in a fixed order: width, height, depth,
        // then the yaw below. Reordering them changes the whole scene.
        Vector3 size{rng.Range(2, 6), rng.Range(3, 30), rng.Range(2, 6)};
        // The position is the box's centre. Half the height puts its base at y = 0: a building 10
        // high is centred at 5.
        boxes.push_back({{x, size.y * 0.5f, z}, size, rng.Range(0, 90)});
    }
    return boxes;
}

struct RaySpec {
    Vector3 origin, direction;
};

std::vector<RaySpec> Rays() {
    Lcg rng;
    rng.state = 777;
    std::vector<RaySpec> rays;
    for (int i = 0; i < kRays; ++i) {
        Vector3 o{rng.Range(-4, 196), rng.Range(0.5f, 12), rng.Range(-4, 156)};
        Vector3 d{rng.Range(-1, 1), rng.Range(-0.3f, 0.3f), rng.Range(-1, 1)};
        // Unit length matters: BulletCity multiplies the direction by kRayLength to find the ray's
        // end, so a longer vector would cast further than 10 units there.
        rays.push_back({o, glm::normalize(d)});
    }
    return rays;
}

btTransform Pose(const Vector3& p, float yawDegrees) {
    // Bullet takes radians, while the specs carry degrees as SetEulerAngles does: 90 becomes about
    // 1.571.
    btQuaternion q(btVector3(0, 1, 0), yawDegrees * 3.14159265f / 180.0f);
    return btTransform(q, btVector3(p.x, p.y, p.z));
}

// ---- ray casts ----

struct ServiceCity {
    Engine engine;
    std::vector<RaySpec> rays = Rays();
    ServiceCity() {
        engine.AddService<PhysicsWorld>();
        for (const BoxSpec& b : CityBlock()) {
            GameObject& o = engine.CreateGameObject("Building");
            o.transform().SetPosition(b.position);
            o.transform().SetEulerAngles({0, b.yaw, 0});
            o.AddComponent<BoxCollider>().size = b.size;
        }
        // One frame runs here, in the constructor, so the engine's first frame over the new
        // buildings is not part of a timed Cast.
        engine.RunFrame(kStep);
    }
    // Counts rays that hit something. The total can be compared with BulletCity::Cast, which gets
    // the same boxes and rays.
    int Cast() {
        int hits = 0;
        RaycastHit hit;
        for (const RaySpec& r : rays)
            hits += Physics::Raycast(r.origin, r.direction, hit, kRayLength) ? 1 : 0;
        return hits;
    }
};

struct BulletCity {
    // The world keeps raw pointers to the config, dispatcher and broadphase. Members are destroyed
    // in reverse order, so these three must stay declared before it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    std::unique_ptr<btCollisionWorld> world;
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<RaySpec> rays = Rays();
    BulletCity() {
        world = std::make_unique<btCollisionWorld>(&dispatcher, &broadphase, &config);
        for (const BoxSpec& b : CityBlock()) {
            // btBoxShape takes half extents: a 4 x 10 x 4 building becomes 2 x 5 x 2.
            auto shape = std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f);
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(shape.get());
            // The pose is set before the object is added, because Bullet computes the broadphase
            // bounds from it on adding.
            obj->setWorldTransform(Pose(b.position, b.yaw));
            world->addCollisionObject(obj.get());
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(obj));
        }
        world->updateAabbs();
    }
    // The world does not own its objects, and the members below it are freed first. Removing them
    // here keeps the world's own destructor from touching freed objects.
    ~BulletCity() {
        for (auto& o : objects) world->removeCollisionObject(o.get());
    }
    int Cast() {
        int hits = 0;
        for (const RaySpec& r : rays) {
            btVector3 from(r.origin.x, r.origin.y, r.origin.z);
            btVector3 to = from + btVector3(r.direction.x, r.direction.y, r.direction.z) * kRayLength;
            // A new callback for each ray: it remembers the closest hit so far, so a reused one
            // would carry an earlier ray's hit into the next.
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world->rayTest(from, to, cb);
            hits += cb.hasHit() ? 1 : 0;
        }
        return hits;
    }
};

// ---- world step ----

std::vector<Vector3> BodyStarts() {
    std::vector<Vector3> starts;
    for (int i = 0; i < kBodies; ++i) {
        // Four layers of 50, each 10 x 5. Body 137 is in layer 2, cell 37, so it starts at x =
        // 10.5, y = 3.0, z = 4.5. With crates one unit wide, neighbours start 0.5 apart, layers
        // 0.2 apart, and the lowest layer 0.1 above the ground.
        int layer = i / 50, cell = i % 50;
        starts.push_back({static_cast<float>(cell % 10) * 1.5f, 0.6f + static_cast<float>(layer) * 1.2f,
                          static_cast<float>(cell / 10) * 1.5f});
    }
    return starts;
}

struct ServicePile {
    std::unique_ptr<Engine> engine;
    PhysicsWorld* world = nullptr;
    std::vector<Rigidbody*> bodies;
    void Reset() {
        // The pointers lead into the old engine, so they go first. The engine is then destroyed
        // before the next is built, so two never exist at once.
        bodies.clear();
        engine.reset();
        engine = std::make_unique<Engine>();
        world = &engine->AddService<PhysicsWorld>();
        GameObject& ground = engine->CreateGameObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.transform().SetStatic(true);  // as Bullet's ground is a static object
        ground.AddComponent<BoxCollider>().size = {200, 1, 200};
        for (const Vector3& p : BodyStarts()) {
            GameObject& o = engine->CreateGameObject("Crate");
            o.transform().SetPosition(p);
            // The collider keeps its default size. For a fair comparison that must match
            // crateShape in BulletPile, one unit on each side.
            o.AddComponent<BoxCollider>();
            // Bullet has no spin limit of its own; without ours both sides simulate the same motion.
            auto& body = o.AddComponent<Rigidbody>();
            body.maxAngularVelocity = 1e9f;
            bodies.push_back(&body);
        }
        world->SyncTransforms();  // bodies exist before the first timed step
    }
    // Calls the physics step directly instead of running a frame, so the rest of the engine's
    // frame is not timed.
    void Step() { world->PhysicsStep(kStep); }
    bool AllAsleep() const {
        return std::all_of(bodies.begin(), bodies.end(), [](const Rigidbody* b) { return b->IsSleeping(); });
    }
    // Not the opposite of AllAsleep: a partly sleeping pile is true here and false there.
    // StepPairs needs both to leave such mixed steps out.
    bool AnyAsleep() const {
        return std::any_of(bodies.begin(), bodies.end(), [](const Rigidbody* b) { return b->IsSleeping(); });
    }
};

struct BulletPile {
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    // Half extents, so this is the 200 x 1 x 200 ground of ServicePile. Both shapes are members
    // that outlive each world, and all crates share one.
    btBoxShape groundShape{btVector3(100, 0.5f, 100)};
    btBoxShape crateShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::unique_ptr<btCollisionObject> ground;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    // Takes everything out of the world before freeing it, since the world holds plain pointers.
    // Before the first Reset there is no world and nothing to do.
    void Clear() {
        if (!world) return;
        for (auto& b : bodies) world->removeRigidBody(b.get());
        world->removeCollisionObject(ground.get());
        bodies.clear();
        world.reset();
    }
    ~BulletPile() { Clear(); }
    void Reset() {
        Clear();
        // Every part is rebuilt, so no contacts or solver state carry over from the previous
        // episode.
        config = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                          config.get());
        world->setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes bounds only for active objects, so a sleeping pile does not pay
        // for them on each step.
        world->setForceUpdateAllAabbs(false);
        ground = std::make_unique<btCollisionObject>();
        ground->setCollisionShape(&groundShape);
        ground->setWorldTransform(Pose({0, -0.5f, 0}, 0));
        ground->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world->addCollisionObject(ground.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        // A static object still counts as active by default. Marked as sleeping, the ground skips
        // the bounds refresh too; its bounds were computed when it was added.
        ground->forceActivationState(ISLAND_SLEEPING);
        btVector3 inertia;
        // The mass of 1 here must match the one in the construction info below. For a unit cube it
        // gives 1/6 about each axis.
        crateShape.calculateLocalInertia(1, inertia);
        for (const Vector3& p : BodyStarts()) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &crateShape, inertia);
            info.m_startWorldTransform = Pose(p, 0);
            info.m_linearDamping = 0;
            // Bullet scales spin by (1 - damping)^dt, so this value gives a decay of exp(-0.05
            // dt): a factor of about 0.999 per step of 0.02 s.
            info.m_angularDamping = 1.0f - std::exp(-0.05f);
            auto body = std::make_unique<btRigidBody>(info);
            body->setSleepingThresholds(0.1f, 0.1f);
            // Bullet turns this gyroscopic term on by default. A cube has equal inertia about all
            // axes, so the term would add work but no torque.
            body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
            world->addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
    }
    // Zero substeps selects Bullet's variable step: each call makes one step of exactly kStep,
    // with no leftover time kept or interpolated.
    void Step() { world->stepSimulation(kStep, 0, kStep); }
    // A body that only wants to sleep still counts as active in Bullet, so the pile is asleep only
    // once its bodies have really been put to sleep.
    bool AllAsleep() const {
        return std::none_of(bodies.begin(), bodies.end(), [](const auto& b) { return b->isActive(); });
    }
    bool AnyAsleep() const {
        return !std::all_of(bodies.begin(), bodies.end(), [](const auto& b) { return b->isActive(); });
    }
};

// ---- Google Benchmark views ----

void BM_RaycastService(benchmark::State& state) {
    // Google Benchmark may call this function several times to settle the iteration count. The
    // static city is built once, outside the timed loop.
    static ServiceCity city;
    for (auto _ : state) {
        const int hits = city.Cast();
        benchmark::DoNotOptimize(std::as_const(hits));
    }
}
void BM_RaycastBullet(benchmark::State& state) {
    static BulletCity city;
    for (auto _ : state) {
        const int hits = city.Cast();
        benchmark::DoNotOptimize(std::as_const(hits));
    }
}
// One iteration casts all 1,000 rays, so the microseconds shown also read as nanoseconds per ray.
BENCHMARK(BM_RaycastService)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastBullet)->Unit(benchmark::kMicrosecond);

using bench::Median;

using Clock = std::chrono::steady_clock;
double Us(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// Alternating pairs, so machine load falls on both sides alike; medians of each side.
std::pair<double, double> RayPairs(int pairs, int& serviceHits, int& bulletHits) {
    ServiceCity service;
    BulletCity bullet;
    std::vector<double> a, b;
    for (int i = 0; i < pairs; ++i) {
        auto t0 = Clock::now();
        // Overwritten on every pair, so the caller gets the counts of the last one. The scene
        // never moves between pairs.
        serviceHits = service.Cast();
        auto t1 = Clock::now();
        bulletHits = bullet.Cast();
        auto t2 = Clock::now();
        a.push_back(Us(t0, t1));
        b.push_back(Us(t1, t2));
    }
    return {Median(a), Median(b)};
}

// Whole episodes of falling, settling and resting, stepped in alternation; the mean step of each side
// (the median is also printed, but it lands wherever the resting phase ends). After each episode the
// piles keep stepping at rest. Steps are also sorted by what both piles were doing before the step:
// every body awake (moving) or every body asleep (resting); steps where the two sides differ, or only
// part of a pile sleeps, count in neither.
double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    // With no samples the mean is NaN, so a phase that never occurred prints as NaN and not as a
    // cost of zero.
    return v.empty() ? std::numeric_limits<double>::quiet_NaN() : sum / static_cast<double>(v.size());
}

// Add keeps both lists the same length, with equal indexes from the same step, so the size of one
// is the sample count for both.
struct SideTimes {
    std::vector<double> service, bullet;
    void Add(double a, double b) {
        service.push_back(a);
        bullet.push_back(b);
    }
    // Above 1 means the service takes longer than Bullet.
    double Ratio() const { return Mean(service) / Mean(bullet); }
};

struct StepTimes {
    // These four cover the episode steps only, while moving and resting also draw on the extra
    // steps at rest.
    double serviceMean, bulletMean, serviceMedian, bulletMedian;
    SideTimes moving, resting;
};

StepTimes StepPairs(int episodes) {
    ServicePile service;
    BulletPile bullet;
    std::vector<double> a, b;
    SideTimes moving, resting;
    for (int e = 0; e < episodes; ++e) {
        service.Reset();
        bullet.Reset();
        for (int s = 0; s < kEpisodeSteps + kRestSteps; ++s) {
            // Both states are read before the clock starts, so scanning the bodies is not timed,
            // and they describe the piles before either one steps.
            const bool bothAwake = !service.AnyAsleep() && !bullet.AnyAsleep();
            const bool bothAsleep = service.AllAsleep() && bullet.AllAsleep();
            auto t0 = Clock::now();
            service.Step();
            auto t1 = Clock::now();
            bullet.Step();
            auto t2 = Clock::now();
            // Each episode adds exactly kEpisodeSteps samples; the phase report below finds its
            // samples by that rule.
            if (s < kEpisodeSteps) {
                a.push_back(Us(t0, t1));
                b.push_back(Us(t1, t2));
            }
            if (bothAwake) moving.Add(Us(t0, t1), Us(t1, t2));
            if (bothAsleep) resting.Add(Us(t0, t1), Us(t1, t2));
        }
    }
    {
        // Falling, settling and resting cost very different amounts: show each phase.
        for (int from = 0; from < kEpisodeSteps; from += 50) {
            double sa = 0, sb = 0;
            for (int e = 0; e < episodes; ++e) {
                for (int s = from; s < from + 50; ++s) {
                    // Samples lie episode after episode: step 120 of episode 2 is at 2 * 300 + 120
                    // = 720.
                    sa += a[static_cast<size_t>(e * kEpisodeSteps + s)];
                    sb += b[static_cast<size_t>(e * kEpisodeSteps + s)];
                }
            }
            // With 8 episodes each phase averages 400 steps. The ratio is taken from the sums,
            // which gives the same result as from the averages.
            std::printf("steps %3d..%3d: service %.1f us, Bullet %.1f us, ratio %.3f\n", from, from + 49,
                        sa / (50 * episodes), sb / (50 * episodes), sa / sb);
        }
    }
    return {Mean(a), Mean(b), Median(a), Median(b), std::move(moving), std::move(resting)};
}

}  // namespace
}  // namespace hc

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // An unknown flag stops the program here, before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The paired runs below happen whichever benchmarks were selected on the command line, and the
    // final figures come from them.
    int serviceHits = 0, bulletHits = 0;
    const auto [rayService, rayBullet] = hc::RayPairs(200, serviceHits, bulletHits);
    std::printf("ray casts: service %.1f us, Bullet %.1f us per %d rays (hits %d / %d)\n", rayService,
                rayBullet, hc::kRays, serviceHits, bulletHits);
    // The 8 is repeated in the step count printed below, so change both together. It gives 2,400
    // steps for the means out of 4,000 simulated.
    const hc::StepTimes steps = hc::StepPairs(8);
    const double stepService = steps.serviceMean, stepBullet = steps.bulletMean;
    std::printf("world step: service %.1f us, Bullet %.1f us (means over %d steps; medians %.1f / %.1f us)\n",
                stepService, stepBullet, 8 * hc::kEpisodeSteps, steps.serviceMedian, steps.bulletMedian);
    std::printf("moving steps: service %.1f us, Bullet %.1f us (means over %zu steps)\n",
                hc::Mean(steps.moving.service), hc::Mean(steps.moving.bullet), steps.moving.service.size());
    std::printf("resting steps: service %.1f us, Bullet %.1f us (means over %zu steps)\n",
                hc::Mean(steps.resting.service), hc::Mean(steps.resting.bullet),
                steps.resting.service.size());
    // The ray ratio compares medians, while the step ratios compare means.
    std::printf("ratio raycast %.3f\n", rayService / rayBullet);
    std::printf("ratio world_step %.3f\n", stepService / stepBullet);
    std::printf("ratio world_step_moving %.3f\n", steps.moving.Ratio());
    std::printf("ratio world_step_resting %.3f\n", steps.resting.Ratio());
    std::printf("figure raycast_service %.1f us\n", rayService);
    std::printf("figure world_step_service %.1f us\n", stepService);
    return 0;
}
