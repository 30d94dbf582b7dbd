// How components join and leave the world, and what the transform shows between steps.
#include "PhysicsFixture.h"
#include "platform/math/Mathf.h"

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

// Turns its object a little in every physics step, as a character mover does.
class StepTurner : public Component {
  public:
    void FixedUpdate() override { transform().Rotate({0, 2, 0}); }
};

// Writing the transform of an interpolated body: a turn, from a physics step or between frames while
// the transform shows a pose between two steps, leaves the body where the simulation has it and keeps
// its velocity; a position write still places it there, velocity kept.
TEST(Lifecycle, TurningAnInterpolatedBodyKeepsItsMotion) {
    enum class Write { TurnInStep, TurnBetweenFrames, PlaceBetweenFrames };
    for (Write write : {Write::TurnInStep, Write::TurnBetweenFrames, Write::PlaceBetweenFrames}) {
        for (float frameTime : {1.0f / 60, 1.0f / 50, 1.0f / 30}) {
            SCOPED_TRACE(testing::Message()
                         << "write " << static_cast<int>(write) << ", frame " << frameTime);
            Engine engine;
            engine.AddService<PhysicsWorld>();
            Physics::gravity = Vector3{0, 0, 0};
            GameObject& o = engine.CreateGameObject("Walker");
            o.AddComponent<SphereCollider>();
            auto& rb = o.AddComponent<Rigidbody>();
            rb.velocity = {0, 0, 3};
            rb.constraints = RigidbodyConstraints::FreezeRotation;
            rb.interpolation = RigidbodyInterpolation::Interpolate;
            if (write == Write::TurnInStep) o.AddComponent<StepTurner>();
            float placed = 0;
            for (int f = 0; f < 30; ++f) {
                engine.RunFrame(frameTime);
                if (write == Write::TurnBetweenFrames) o.transform().Rotate({0, 2, 0});
                if (write == Write::PlaceBetweenFrames && f == 14) {
                    o.transform().SetPosition(o.transform().Position() + Vector3{0, 0, 1});
                    placed = 1;
                }
            }
            // One more step without interpolation, so the transform shows the simulated pose.
            rb.interpolation = RigidbodyInterpolation::None;
            engine.RunFrame(0.02f);
            const float simulated = 3 * static_cast<float>(engine.time().fixedTime);
            EXPECT_NEAR(rb.velocity.z, 3, 1e-4f);
            if (write == Write::PlaceBetweenFrames) {
                // Placed from a pose shown up to a step behind the simulation.
                EXPECT_NEAR(o.transform().Position().z, simulated + placed, 3 * 0.02f + 1e-3f);
            } else {
                EXPECT_NEAR(o.transform().Position().z, simulated, 1e-3f);
                EXPECT_GT(Vec::Angle(o.transform().Forward(), Vec::kForward), 20.0f);
            }
        }
    }
    Physics::ResetSettings();
}

}  // namespace
}  // namespace hc::test
