/*
 * Drives a ParticleSystem through a real engine and checks emission, lifetime, one-shot cycles,
 * caps, seeding and looks. Tests get their component from Make, set its public fields, then
 * advance time with Frames or add particles with Emit before reading counts and positions back.
 * Expected numbers follow from rate, lifetime and frame length, so changing one of these means
 * recomputing the others. The look test runs no frames and passes a hand-built Particle to the
 * size and colour functions.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/math/Random.h"
#include "platform/render/ParticleSystem.h"

namespace hc::test {
namespace {

class ParticleSystemTest : public RenderFixture {
  protected:
    // The component lives in the current engine, so the reference must not be used after UseEngine
    // replaces it.
    ParticleSystem& Make(const char* name = "fx") {
        GameObject& o = engine->CreateGameObject(name);
        return o.AddComponent<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateWhilePlayingAndStopsOnRequest) {
    ParticleSystem& ps = Make();
    ps.emissionRate = 8;
    // Longer than the two seconds simulated here, so nothing expires and the count equals the
    // number emitted.
    ps.startLifetime = 100;
    EXPECT_TRUE(ps.isPlaying());  // plays on awake
    // Steps of an eighth of a second add whole particles, so the counts are exact.
    Frames(8, 0.125f);
    // 8 per second over 0.125 s is one particle a frame, hence 8. At 24 per second a frame adds 3,
    // so four more frames give 20.
    EXPECT_EQ(ps.particleCount(), 8);
    ps.emissionRate = 24;
    Frames(4, 0.125f);
    EXPECT_EQ(ps.particleCount(), 20);
    ps.emissionEnabled = false;
    Frames(4, 0.125f);
    EXPECT_EQ(ps.particleCount(), 20);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    // A plain Stop leaves the existing particles alive; passing true clears them as well.
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive());
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesLiveTheirLifetimeAndMove) {
    ParticleSystem& ps = Make();
    ps.playOnAwake = false;
    // Make returns a system that is already playing, so changing playOnAwake alone would not stop
    // it.
    ps.Stop(true);
    ps.startLifetime = 0.5f;
    ps.startSpeed = 2;
    // Without cone angle or radius, particles start at the emitter and move straight along its
    // forward axis.
    ps.coneAngle = 0;
    ps.shapeRadius = 0;
    ps.gravityModifier = 0;
    ps.transform().SetPosition({1, 2, 3});  // forward is +z
    ps.Emit(5);
    EXPECT_EQ(ps.particleCount(), 5);
    EXPECT_FALSE(ps.isPlaying());
    Frames(15);  // a quarter second
    for (const Particle& p : ps.particles()) {
        EXPECT_NEAR(p.position.z, 3 + 2 * 0.25f, 1e-3f);
        EXPECT_NEAR(p.position.x, 1, 1e-4f);
    }
    // 31 frames are about 0.517 s, just past the 0.5 s lifetime.
    Frames(16);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, AOneShotCycleEndsAndThenStopsPlaying) {
    ParticleSystem& ps = Make();
    ps.loop = false;
    ps.duration = 0.5f;
    ps.emissionRate = 20;
    ps.startLifetime = 1;
    ps.Stop(true);
    ps.Play();
    Frames(60);  // one second: emission ended at 0.5 s with 10 particles, the last still alive
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    // A particle born near 0.5 s dies near 1.5 s; 100 frames reach about 1.67 s.
    Frames(40);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, CapsAndSwitchingOffClear) {
    ParticleSystem& ps = Make();
    ps.maxParticles = 7;
    ps.Emit(20);
    EXPECT_EQ(ps.particleCount(), 7);
    QualitySettings::SetQualityLevel(0);  // its particle budget is larger than 7, so 7 holds
    ps.Emit(1);
    EXPECT_EQ(ps.particleCount(), 7);
    ps.gameObject().SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isPlaying());  // plays on awake again
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndTheGameRandomIsUntouched) {
    auto run = [this] {
        UseEngine(true);
        Random::Seed(42);
        ParticleSystem& ps = Make();
        ps.emissionRate = 30;
        Frames(20);
        std::vector<Vector3> out;
        for (const Particle& p : ps.particles()) out.push_back(p.position);
        out.push_back(Vector3{Random::Value(), 0, 0});
        return out;
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first, second);
    // The first value after reseeding matches the one drawn after 20 frames only if the particles
    // took nothing from the shared generator.
    Random::Seed(42);
    EXPECT_EQ(first.back().x, Random::Value());
}

TEST_F(ParticleSystemTest, LooksFadeAndGrowOverLife) {
    ParticleSystem& ps = Make();
    ps.endSizeFactor = 3;
    Particle p;
    p.size = 2;
    p.lifetime = 1;
    p.age = 0.5f;
    // Halfway through life the factor is midway between 1 and 3, so 2 * 2 gives 4.
    EXPECT_FLOAT_EQ(ps.SizeOf(p), 4);
    EXPECT_FLOAT_EQ(ps.ColorOf(p).a, 0.5f);
    p.age = 1;
    EXPECT_FLOAT_EQ(ps.ColorOf(p).a, 0);
    ps.fadeOut = false;
    EXPECT_FLOAT_EQ(ps.ColorOf(p).a, 1);
}

}  // namespace
}  // namespace hc::test
