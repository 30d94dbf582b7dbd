// How components join and leave the world, and what the transform shows between steps.
#include "PhysicsFixture.h"

namespace hc::test {
namespace {

TEST(Lifecycle, CollidersEnabledBeforeTheWorldJoinIt) {
    Engine engine;
    GameObject& wall = engine.CreateGameObject("Wall");
    wall.AddComponent<BoxCollider>();
    auto& world = engine.AddService<PhysicsWorld>();
    EXPECT_EQ(world.ColliderCount(), 1);
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}));
}

TEST(Lifecycle, DestroyedObjectsLeaveTheWorldAtOnce) {
    Engine engine;
    auto& world = engine.AddService<PhysicsWorld>();
    GameObject& crate = engine.CreateGameObject("Crate");
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    engine.RunFrame(0.02f);
    EXPECT_EQ(world.BodyCount(), 1);
    engine.Destroy(crate);
    // Queries stop seeing it at once, before the object is gone at the end of the frame.
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).empty());
    engine.RunFrame(0.02f);
    EXPECT_EQ(world.BodyCount(), 0);
    EXPECT_EQ(world.ColliderCount(), 0);
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}));
}

// With interpolation a body falling at constant speed shows poses between its steps.
TEST(Lifecycle, InterpolatedBodyShowsPosesBetweenSteps) {
    Engine engine;
    engine.AddService<PhysicsWorld>();
    Physics::gravity = Vector3{0, 0, 0};
    auto make = [&](const char* name, bool smooth) -> Transform& {
        GameObject& o = engine.CreateGameObject(name);
        o.AddComponent<SphereCollider>();
        auto& rb = o.AddComponent<Rigidbody>();
        rb.velocity = {0, 0, 3};
        if (smooth) rb.interpolation = RigidbodyInterpolation::Interpolate;
        return o.transform();
    };
    Transform& plain = make("Plain", false);
    Transform& smooth = make("Smooth", true);
    plain.SetPosition({10, 0, 0});
    std::vector<float> shown;
    for (int f = 0; f < 12; ++f) {
        engine.RunFrame(1.0f / 60);
        shown.push_back(smooth.Position().z);
    }
    // Frames of 1/60 s over steps of 1/50 s: the plain body stalls some frames, the smooth one does not.
    int stalls = 0;
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GT(shown[i], shown[i - 1]);
        stalls += shown[i] == shown[i - 1] ? 1 : 0;
    }
    EXPECT_EQ(stalls, 0);
    // The simulation itself is unaffected: both went equally far after the last step.
    engine.RunFrame(0.02f);
    EXPECT_NEAR(plain.Position().z, 3 * static_cast<float>(engine.time().fixedTime), 1e-3f);
    Physics::ResetSettings();
}

}  // namespace
}  // namespace hc::test
