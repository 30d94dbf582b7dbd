// Rigid body state, switches, forces and moves.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/math/Mathf.h"

namespace hc::test {
namespace {

class Bodies : public PhysicsFixture {
  protected:
    void SetUp() override { Physics::gravity = Vector3{0, 0, 0}; }
};

// A kinematic body with no collider rests out of the simulation (a ragdoll bone while its character
// stands); its flag alone brings it back, from wherever its transform was put meanwhile.
TEST_F(Bodies, ARestingKinematicBodyIsLetGoByItsFlagAlone) {
    Physics::gravity = Vector3{0, -9.81f, 0};
    GameObject& bone = Object("Bone", {0, 5, 0});
    Rigidbody& rb = Body(bone, true);
    Step(3);
    EXPECT_EQ(world.SimulatedBodyCount(), 0);

    // Flipped and flipped back between two steps: nothing happened.
    rb.isKinematic = false;
    rb.isKinematic = true;
    bone.transform().SetPosition({2, 8, 0});
    Step(3);
    EXPECT_EQ(world.SimulatedBodyCount(), 0);
    EXPECT_EQ(bone.transform().Position(), (Vector3{2, 8, 0}));

    bone.transform().SetPosition({1, 6, 0});
    rb.isKinematic = false;
    Step();
    EXPECT_EQ(world.SimulatedBodyCount(), 1);
    EXPECT_EQ(bone.transform().Position().x, 1.0f);
    EXPECT_LT(bone.transform().Position().y, 6.0f);
    EXPECT_LT(rb.velocity.y, 0.0f);

    // Kinematic again: it follows its transform and rests once more.
    rb.isKinematic = true;
    Step(3);
    EXPECT_EQ(world.SimulatedBodyCount(), 0);
    rb.isKinematic = false;
    Step();
    EXPECT_EQ(world.SimulatedBodyCount(), 1);
}

// Strength 10 over radius 5 with modifier 3, as impulses on unit-mass bodies.
TEST_F(Bodies, ExplosionFallsOffLinearlyAndLifts) {
    struct Case {
        float distance;
        float expectedSpeed;
    };
    const Case cases[] = {{0.5f, 9.0f}, {2.5f, 5.0f}, {4.0f, 2.0f}, {5.0f, 0.0f}, {7.0f, 0.0f}};
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        GameObject& o = Object("Crate", {c.distance, 0, 0});
        Sphere(o, 0.1f);
        bodies.push_back(&Body(o));
    }
    for (Rigidbody* rb : bodies) rb->AddExplosionForce(10, {0, 0, 0}, 5, 3, ForceMode::Impulse);
    Step();
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(cases[i].distance);
        Vector3 v = bodies[i]->velocity;
        EXPECT_NEAR(glm::length(v), cases[i].expectedSpeed, 1e-3f);
        if (cases[i].expectedSpeed > 0) {
            // Away from the centre lowered by 3: outwards and up.
            Vector3 dir = glm::normalize(Vector3{cases[i].distance, 3, 0});
            EXPECT_NEAR(v.x / glm::length(v), dir.x, 1e-4f);
            EXPECT_NEAR(v.y / glm::length(v), dir.y, 1e-4f);
        }
    }
}

TEST_F(Bodies, GravityAndKinematicSwitches) {
    Physics::gravity = Vector3{0, -9.81f, 0};
    GameObject& o = Object("Crate", {0, 10, 0});
    Box(o);
    Rigidbody& rb = Body(o, false, false);
    Step(10);
    EXPECT_EQ(o.transform().Position().y, 10.0f);
    rb.useGravity = true;
    Step(10);
    EXPECT_LT(o.transform().Position().y, 9.9f);
    EXPECT_LT(rb.velocity.y, -1.5f);
    // Kinematic: stops, ignores gravity and follows its transform.
    rb.isKinematic = true;
    Step();
    float y = o.transform().Position().y;
    Step(10);
    EXPECT_EQ(o.transform().Position().y, y);
    o.transform().SetPosition({3, 20, 0});
    Step();
    EXPECT_EQ(o.transform().Position(), (Vector3{3, 20, 0}));
    // Back to dynamic: falls again, from rest.
    rb.isKinematic = false;
    Step();
    EXPECT_LT(o.transform().Position().y, 20.0f);
    EXPECT_GT(rb.velocity.y, -0.3f);
    // Let go with a velocity given in the same step (a prop struck by a car): it keeps it.
    rb.isKinematic = true;
    Step();
    rb.isKinematic = false;
    rb.velocity = {4, 0, 0};
    Step();
    EXPECT_NEAR(rb.velocity.x, 4, 0.01f);
}

TEST_F(Bodies, KinematicMovePushesWithItsVelocity) {
    GameObject& paddle = Object("Paddle", {0, 0, 0});
    Box(paddle, {1, 2, 2});
    Rigidbody& kin = Body(paddle, true);
    GameObject& ball = Object("Ball", {1.2f, 0, 0});
    Sphere(ball, 0.5f);
    Rigidbody& rb = Body(ball);
    Step();
    for (int i = 0; i < 10; ++i) {
        kin.MovePosition(paddle.transform().Position() + Vector3{0.1f, 0, 0});
        Step();
    }
    EXPECT_NEAR(paddle.transform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(kin.velocity.x, 5.0f, 1e-3f);
    EXPECT_GT(rb.velocity.x, 4.0f);
    EXPECT_GT(ball.transform().Position().x, 1.9f);
}

TEST_F(Bodies, VelocityDragAndForcesActOverTheStep) {
    GameObject& o = Object("Puck", {0, 0, 0});
    Sphere(o);
    Rigidbody& rb = Body(o);
    rb.velocity = {0, 0, 5};
    Step(10);
    EXPECT_NEAR(o.transform().Position().z, 1.0f, 1e-4f);
    rb.drag = 1;
    Step(50);  // one second
    EXPECT_NEAR(rb.velocity.z, 5 * std::exp(-1.0f), 0.01f);
    rb.drag = 0;
    rb.velocity = {0, 0, 0};
    rb.mass = 2;
    rb.AddForce({0, 0, 100});  // 50 m/s^2 for one step
    Step();
    EXPECT_NEAR(rb.velocity.z, 1.0f, 1e-4f);
    rb.AddForce({0, 0, 4}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(rb.velocity.z, 5.0f, 1e-4f);
}

TEST_F(Bodies, FrozenRotationAxisDoesNotTurn) {
    GameObject& o = Object("Bike", {0, 0, 0});
    Box(o, {0.5f, 1, 2});
    Rigidbody& rb = Body(o);
    rb.constraints = RigidbodyConstraints::FreezeRotationZ;
    o.transform().SetRotation(Rot::Euler(0, 90, 0));  // its own z now along world x
    rb.AddTorque({10, 10, 0}, ForceMode::Impulse);
    Step(10);
    Vector3 localSpin = glm::conjugate(o.transform().Rotation()) * rb.angularVelocity;
    EXPECT_NEAR(localSpin.z, 0, 1e-5f);
    EXPECT_GT(std::abs(localSpin.y), 0.1f);
    EXPECT_NEAR(o.transform().Up().y, 1, 1e-4f);  // no roll: up stays up under a pure yaw
}

TEST_F(Bodies, CentreOfMassMovesWithoutMovingTheBody) {
    GameObject& car = Object("Car", {0, 1, 0});
    Box(car, {2, 1, 4});
    Rigidbody& rb = Body(car);
    Step();
    rb.centerOfMass = {0, -0.8f, 0};
    Step();
    EXPECT_NEAR(car.transform().Position().y, 1, 1e-5f);
    EXPECT_NEAR(rb.WorldCenterOfMass().y, 0.2f, 1e-5f);
    // A force at the new centre does not spin it.
    rb.AddForceAtPosition({0, 0, 100}, rb.WorldCenterOfMass());
    Step();
    EXPECT_NEAR(glm::length(rb.angularVelocity), 0, 1e-5f);
    rb.AddForceAtPosition({0, 0, 100}, car.transform().Position());
    Step();
    EXPECT_GT(std::abs(rb.angularVelocity.x), 0.01f);
}

TEST_F(Bodies, MoveRotationOnADynamicBodyAppliesNextStep) {
    GameObject& o = Object("Bike", {0, 0, 0});
    Box(o);
    Rigidbody& rb = Body(o);
    rb.angularDrag = 0;
    rb.angularVelocity = {0, 1, 0};
    rb.MoveRotation(Rot::Euler(0, 0, 30));
    Step();
    Vector3 e = o.transform().EulerAngles();
    EXPECT_NEAR(e.z, 30, 0.01f);
    EXPECT_NEAR(rb.angularVelocity.y, 1, 1e-4f);  // the spin is kept
}

// A body asleep on the ground: calls and moves act in the next step, edits of its fields and its
// collider's within the documented number of steps, and a body that hits it wakes it.
TEST_F(Bodies, ASleepingBodyTakesCallsMovesAndEdits) {
    Physics::gravity = Vector3{0, -9.81f, 0};
    Ground();
    GameObject& o = Object("Crate", {0, 0.5f, 0});
    BoxCollider& box = Box(o);
    Rigidbody& rb = Body(o);
    auto settle = [&] {
        for (int i = 0; i < 500 && !rb.IsSleeping(); ++i) Step();
        ASSERT_TRUE(rb.IsSleeping());
        Step(3);
    };
    auto x = [&] { return o.transform().Position().x; };

    settle();
    rb.velocity = {3, 0, 0};
    Step(Rigidbody::kSleepingEditSteps);
    EXPECT_GT(x(), 0.02f);

    settle();
    float before = x();
    rb.AddForce({300, 0, 0});
    Step();
    EXPECT_GT(x(), before + 0.05f);

    settle();
    o.transform().SetPosition({-5, 0.5f, 0});
    Step();
    EXPECT_NEAR(x(), -5, 1e-3f);

    settle();
    box.size = {1, 3, 1};  // now half in the ground: pushed out
    Step(Rigidbody::kSleepingEditSteps + 100);
    EXPECT_GT(o.transform().Position().y, 1.3f);

    settle();
    before = x();
    GameObject& other = Object("Ball", {before - 3, 0.5f, 0});
    Sphere(other);
    Body(other).velocity = {8, 0, 0};
    Step(30);
    EXPECT_GT(x(), before + 0.1f);
}

// Two identical runs give bit-identical poses.
TEST(Determinism, TwoRunsGiveIdenticalPoses) {
    auto run = [] {
        Engine engine;
        engine.AddService<PhysicsWorld>();
        GameObject& ground = engine.CreateGameObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {50, 1, 50};
        std::vector<Transform*> pieces;
        for (int i = 0; i < 30; ++i) {
            GameObject& o = engine.CreateGameObject("Piece");
            o.transform().SetPosition({0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i),
                                       0.2f * static_cast<float>(i % 2)});
            o.transform().SetEulerAngles({static_cast<float>(i) * 7.0f, static_cast<float>(i) * 13.0f, 0});
            if (i % 2) {
                o.AddComponent<SphereCollider>();
            } else {
                o.AddComponent<BoxCollider>();
            }
            o.AddComponent<Rigidbody>().mass = 1.0f + static_cast<float>(i % 4);
            pieces.push_back(&o.transform());
        }
        for (int f = 0; f < 300; ++f) engine.RunFrame(1.0f / 60);
        std::vector<float> poses;
        for (Transform* t : pieces) {
            Vector3 p = t->Position();
            Quaternion q = t->Rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return poses;
    };
    std::vector<float> a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));
    // Something actually moved.
    EXPECT_LT(a[1], 30.0f);
}

// A collider rides on its nearest body, however far up: reparenting a branch above it can put
// another body in between or take every body away, with the collider's own parent unchanged.
TEST_F(Bodies, AColliderFollowsReparentingAboveItToItsNearestBody) {
    for (int depth : {1, 3, 7}) {
        SCOPED_TRACE(depth);
        GameObject& root = Object("Root", {0, 0, 0});
        Body(root, true);
        // root <- link[depth-1] <- ... <- link[0] <- box
        std::vector<GameObject*> links;
        Transform* parent = &root.transform();
        for (int i = 0; i < depth; ++i) {
            GameObject& link = Object("Link", {0, 0, 0});
            link.transform().SetParent(parent);
            parent = &link.transform();
            links.insert(links.begin(), &link);
        }
        GameObject& boxObject = Object("Box", {0, 0, 5});
        boxObject.transform().SetParent(parent);
        Box(boxObject);
        GameObject& other = Object("Other", {0, 0, 0});
        Body(other, true);

        auto bodyHit = []() -> std::string {
            RaycastHit hit;
            if (!Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f)) return "miss";
            return hit.rigidbody ? hit.rigidbody->gameObject().name.str() : "none";
        };
        Step();
        EXPECT_EQ(bodyHit(), "Root");

        // The top link moves under the other body, which moves under the root.
        other.transform().SetParent(&root.transform());
        links.back()->transform().SetParent(&other.transform());
        Step();
        EXPECT_EQ(bodyHit(), "Other");

        // The whole branch leaves every body.
        links.back()->transform().SetParent(nullptr);
        Step();
        EXPECT_EQ(bodyHit(), "none");

        // And comes back under the root.
        links.back()->transform().SetParent(&root.transform());
        Step();
        EXPECT_EQ(bodyHit(), "Root");

        // A body given to a link in between, with nothing moved, takes the collider; gone, it
        // hands the collider back.
        links.front()->name = "Near";
        Rigidbody& near = Body(*links.front(), true);
        Step();
        EXPECT_EQ(bodyHit(), "Near");
        engine.Destroy(near);
        Step();
        EXPECT_EQ(bodyHit(), "Root");

        engine.Destroy(root);
        Step();
    }
}

}  // namespace
}  // namespace hc::test
