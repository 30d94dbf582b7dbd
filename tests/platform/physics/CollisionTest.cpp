// Collision callbacks: enter with the relative speed, stays, and which pairs report at all.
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

}  // namespace
}  // namespace hc::test
