// Collision callbacks: enter with the relative speed, stays, and which pairs report at all.
#include <string>
#include <tuple>
#include <utility>

#include "PhysicsFixture.h"

namespace hc::test {
namespace {

using Collisions = PhysicsFixture;

TEST_F(Collisions, FallingBallEntersWithItsImpactSpeedThenStays) {
    GameObject& ground = Ground();
    auto& groundLog = Listen(ground);
    GameObject& ball = Object("Ball", {0, 5, 0});
    Sphere(ball);
    Rigidbody& rb = Body(ball);
    auto& ballLog = Listen(ball);
    // Falling 4.5 m before touching: about sqrt(2 g h) = 9.4 m/s.
    for (int i = 0; i < 100 && Count("Ball collision-enter Ground") == 0; ++i) Step();
    ASSERT_EQ(Count("Ball collision-enter Ground"), 1);
    EXPECT_EQ(Count("Ground collision-enter Ball"), 1);
    EXPECT_NEAR(ballLog.lastRelativeSpeed, 9.4f, 0.5f);
    EXPECT_NEAR(groundLog.lastRelativeSpeed, 9.4f, 0.5f);
    EXPECT_EQ(groundLog.lastOtherBody, &rb);
    EXPECT_EQ(ballLog.lastOtherBody, nullptr);
    log.clear();
    Step(100);
    EXPECT_EQ(Count("Ball collision-enter Ground"), 0);
    EXPECT_GE(Count("Ball collision-stay Ground"), 90);
}

// The relative velocity is the other body's velocity minus this one's, both from before the step.
TEST_F(Collisions, HeadOnHitReportsRelativeVelocity) {
    Physics::gravity = Vector3{0, 0, 0};
    struct Probe : Component {
        Vector3 relative{0, 0, 0};
        void OnCollisionEnter(const Collision& c) override { relative = c.relativeVelocity; }
    };
    GameObject& a = Object("A", {-2, 0, 0});
    Sphere(a);
    Body(a).velocity = {5, 0, 0};
    auto& pa = a.AddComponent<Probe>();
    GameObject& b = Object("B", {2, 0, 0});
    Sphere(b);
    Body(b).velocity = {-3, 0, 0};
    auto& pb = b.AddComponent<Probe>();
    Step(40);
    EXPECT_NEAR(pa.relative.x, -8, 1e-3f);
    EXPECT_NEAR(pb.relative.x, 8, 1e-3f);
}

// A kinematic prop reports the dynamic body that strikes it, and the callback may make it dynamic.
TEST_F(Collisions, KinematicPropReportsDynamicHitAndCanBeReleased) {
    Physics::gravity = Vector3{0, 0, 0};
    struct Release : Component {
        Rigidbody* hitBy = nullptr;
        void OnCollisionEnter(const Collision& c) override {
            hitBy = c.rigidbody;
            gameObject().GetComponent<Rigidbody>()->isKinematic = false;
        }
    };
    GameObject& prop = Object("Prop", {0, 0, 0});
    Box(prop);
    Rigidbody& propBody = Body(prop, true);
    auto& release = prop.AddComponent<Release>();
    struct Engine : Component {
        void FixedUpdate() override { gameObject().GetComponent<Rigidbody>()->AddForce({500, 0, 0}); }
    };
    GameObject& car = Object("Car", {-3, 0, 0});
    Box(car);
    Rigidbody& carBody = Body(car);
    carBody.mass = 10;
    carBody.velocity = {10, 0, 0};
    car.AddComponent<Engine>();
    Step(30);
    EXPECT_EQ(release.hitBy, &carBody);
    EXPECT_FALSE(propBody.isKinematic);
    EXPECT_GT(propBody.velocity.x, 1);
    EXPECT_GT(prop.transform().Position().x, 0.5f);
}

// A child collider's hits reach the object owning the body, with the child as this side's collider.
TEST_F(Collisions, ChildColliderHitReachesTheBodyOwner) {
    Physics::gravity = Vector3{0, 0, 0};
    GameObject& wall = Object("Wall", {0, 0, 3});
    Box(wall, {4, 4, 0.5f});
    Listen(wall);
    GameObject& car = Object("Car", {0, 0, 0});
    Box(car);
    Body(car).velocity = {0, 0, 4};
    Listen(car);
    GameObject& bumper = engine.CreateGameObject("Bumper", &car.transform());
    bumper.transform().SetLocalPosition({0, 0, 1});
    Box(bumper, {1, 0.5f, 0.5f});
    Step(30);
    EXPECT_EQ(Count("Car collision-enter Wall"), 1);
    EXPECT_EQ(Count("Wall collision-enter Bumper"), 1);
    EXPECT_EQ(Count("Wall collision-enter Car"), 0);
}

// Solid pairs without a dynamic side never report: static against static, kinematic against static.
TEST_F(Collisions, NoCollisionWithoutADynamicBody) {
    GameObject& ground = Ground();
    Listen(ground);
    GameObject& wall = Object("Wall", {0, 0.4f, 0});
    Box(wall);
    GameObject& lift = Object("Lift", {3, 0.4f, 0});
    Box(lift);
    Body(lift, true);
    Step(5);
    EXPECT_TRUE(log.empty());
}

// Layers that ignore each other pass through; the ball on the default layer still lands.
TEST_F(Collisions, IgnoredLayersPassThrough) {
    Ground();
    Physics::IgnoreLayerCollision(0, 9);
    GameObject& ghost = Object("Ghost", {0, 2, 0});
    ghost.layer = 9;
    Sphere(ghost);
    Body(ghost);
    GameObject& ball = Object("Ball", {3, 2, 0});
    Sphere(ball);
    Body(ball);
    Step(100);
    EXPECT_LT(ghost.transform().Position().y, -5);
    EXPECT_NEAR(ball.transform().Position().y, 0.5f, 0.05f);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 0));
    // Switching it back on catches the next ghost.
    Physics::IgnoreLayerCollision(0, 9, false);
    ghost.transform().SetPosition({0, 2, 0});
    Step(100);
    EXPECT_NEAR(ghost.transform().Position().y, 0.5f, 0.05f);
}

// A body that creeps a little every step, moved by the game or by its own velocity, touches the
// wall on the first step its box overlaps it and stops touching on the first step it is further
// away than the contact offset.
TEST_F(Collisions, CreepingBodyTouchesOnTheStepOfTheOverlap) {
    Physics::gravity = Vector3{0, 0, 0};
    GameObject& wall = Object("Wall", {0, 0, 5});
    Box(wall, {2, 2, 2});  // near face at z = 4
    GameObject& crate = Object("Crate", {0, 0, 3});
    Box(crate);  // far face at z + 0.5
    Rigidbody& body = Body(crate, false, false);
    Listen(crate);
    Step();
    constexpr float kOffset = 0.01f;  // solid contacts count up to this gap
    constexpr float kEps = 2e-3f;
    auto gap = [&] { return 4.0f - (crate.transform().Position().z + 0.5f); };
    // Steps until `touching` says so; the gap before the last step and after it.
    auto creep = [&](bool touching, auto move) {
        for (int i = 0; i < 200; ++i) {
            const float before = gap();
            log.clear();
            move();
            Step();
            const bool touched = Count("Crate collision-enter Wall") + Count("Crate collision-stay Wall") > 0;
            if (touched == touching) return std::pair{before, gap()};
        }
        return std::pair{-1.0f, -1.0f};
    };
    auto byTransform = [&](float dz) {
        return [&, dz] {
            body.velocity = Vector3{0, 0, 0};
            crate.transform().SetPosition(crate.transform().Position() + Vector3{0, 0, dz});
        };
    };
    // The game's move comes before the step's collision test.
    auto [before, at] = creep(true, byTransform(0.013f));
    EXPECT_GT(before, 0.0f);
    EXPECT_LE(at, 0.0f);
    std::tie(before, at) = creep(false, byTransform(-0.013f));
    EXPECT_LE(before, kOffset);
    EXPECT_GT(at, kOffset);

    // Its own velocity moves it after the step's collision test.
    crate.transform().SetPosition({0, 0, 2});
    body.velocity = Vector3{0, 0, 0};
    Step();
    body.velocity = Vector3{0, 0, 0.6f};  // 0.012 a step
    std::tie(before, at) = creep(true, [] {});
    EXPECT_LE(before, kEps);
    EXPECT_GT(before + 0.012f, kEps);
}

}  // namespace
}  // namespace hc::test
