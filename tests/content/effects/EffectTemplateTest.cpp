// The effect templates: particle systems that show something, one-off effects that clear away by
// themselves, loops that stay, and the bullet with its two hit effects.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/effects/EffectTemplates.h"
#include "platform/core/Engine.h"
#include "platform/packages/EffectPool.h"
#include "platform/packages/Projectile.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"

namespace hc {
namespace {

// Runs each effect template and counts its live particles, then waits to see whether the object
// removes itself. The table gives the expected outcome per effect: one-offs must be gone and loops
// must still be there. The bullet and pool templates are checked separately for the links and
// settings they carry.
TEST(EffectTemplateTest, EffectsEmitAndOneOffsClearAway) {
    Engine engine;
    engine.AddService<PhysicsWorld>();
    engine.AddService<RenderWorld>();
    struct Case {
        TemplateRef effect;
        bool removesItself;
    };
    const Case cases[] = {{EffectTemplates::Blood(), true},       {EffectTemplates::HitSpark(), true},
                          {EffectTemplates::MuzzleFlash(), true}, {EffectTemplates::Explosion(), true},
                          {EffectTemplates::Smoke(), false},      {EffectTemplates::Fire(), false},
                          {EffectTemplates::Dust(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect->Name());
        GameObject& o = engine.Instantiate(*c.effect, {0, 1, 0}, kIdentity);
        // The plain reference cannot tell whether its object still exists. The Ref turns false
        // once the object is destroyed.
        const Ref<GameObject> copy = o;
        int most = 0;
        for (int i = 0; i < 10; ++i) {
            engine.RunFrame(0.02f);
            int live = 0;
            for (ParticleSystem* p : o.GetComponentsInChildren<ParticleSystem>()) live += p->particleCount();
            // The peak over ten frames is kept, since a short burst may start late or be over
            // before the last frame.
            most = std::max(most, live);
        }
        EXPECT_GT(most, 0);
        for (int i = 0; i < 300; ++i) engine.RunFrame(0.02f);  // 6 s
        EXPECT_EQ(static_cast<bool>(copy), !c.removesItself);
    }
}

TEST(EffectTemplateTest, BulletCarriesBloodAndSparksAndThePoolTemplateIsAPool) {
    Engine engine;
    engine.AddService<PhysicsWorld>();
    GameObject& bullet = engine.Instantiate(*EffectTemplates::Bullet(), {0, 0, 0}, kIdentity);
    auto* projectile = bullet.GetComponent<Projectile>();
    ASSERT_NE(projectile, nullptr);
    ASSERT_EQ(projectile->hitEffects.size(), 2u);
    // The order is part of the check: blood is entry 0 and the spark entry 1.
    EXPECT_EQ(projectile->hitEffects[0], EffectTemplates::Blood());
    EXPECT_EQ(projectile->hitEffects[1], EffectTemplates::HitSpark());
    ASSERT_NE(bullet.GetComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(bullet.GetComponent<Rigidbody>()->useGravity);
    engine.Instantiate(*EffectTemplates::Pool());
    // No frame has run, so the pool must register itself while it is being instantiated.
    EXPECT_TRUE(EffectPool::Instance);
}

}  // namespace
}  // namespace hc
