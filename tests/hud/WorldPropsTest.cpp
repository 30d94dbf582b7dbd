/*
 * Runs small scene behaviours, such as clouds, props, blades, blasts and look-at helpers, in a
 * real Engine with a PhysicsWorld and checks where things end up. Tests place objects, attach the
 * component, advance a fixed number of frames and compare positions, velocities or existence. Two
 * of them loop over cases and build a separate Engine for each, so that no object or elapsed time
 * carries over.
 */
#include <gtest/gtest.h>

#include <set>

#include "hud/AmbientRandom.h"
#include "hud/AnimationPlay.h"
#include "hud/Blades.h"
#include "hud/CloudScript.h"
#include "hud/CursorHit.h"
#include "hud/DestroyObject.h"
#include "hud/EnvironmentScript.h"
#include "hud/ExplosionForce.h"
#include "hud/LookAtHead.h"
#include "hud/MoveBetweenPoints.h"
#include "hud/PropsFallControl.h"
#include "hud/Rays.h"
#include "platform/anim/AnimationService.h"
#include "platform/anim/LegacyAnimation.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/packages/HeadLookController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider.h"

namespace hc {

class WorldPropsTest : public ::testing::Test {
  protected:
    Engine engine;
    PhysicsWorld& world = engine.AddService<PhysicsWorld>();

    // Rounds to the nearest frame count, so 2.9 s at 0.02 s is 145 frames even when the float
    // quotient falls slightly short.
    void Run(float seconds, float dt = 0.02f) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) engine.RunFrame(dt);
    }
    GameObject& At(const char* name, Vector3 position) {
        GameObject& o = engine.CreateGameObject(name);
        o.transform().SetPosition(position);
        return o;
    }
    // The flags are set after the body is added and before any frame runs, so physics does not
    // step it with its default settings.
    Rigidbody& Body(GameObject& o, bool kinematic, bool gravity) {
        o.AddComponent<BoxCollider>();
        auto& body = o.AddComponent<Rigidbody>();
        body.isKinematic = kinematic;
        body.useGravity = gravity;
        return body;
    }
};

// The count is checked after every frame, so a replacement has to appear in the same frame in
// which the old cloud goes; a gap of even one frame would fail.
TEST_F(WorldPropsTest, TheSkyKeepsSixCloudsAsDriftingOnesAreReplacedAtTheRightEdge) {
    // A fixed seed makes the random heights and speeds repeat from run to run.
    AmbientRandom::Seed(7);
    auto cloud = MakeTemplate("Cloud", [](Engine& e) -> GameObject& {
        GameObject& o = e.CreateGameObject("Cloud");
        // With gravity on, the clouds would fall out of their height band instead of drifting
        // sideways.
        o.AddComponent<Rigidbody2D>().gravityScale = 0;
        o.AddComponent<CloudScript>();
        return o;
    });
    GameObject& env = engine.CreateGameObject("Env");
    auto& spawner = env.AddComponent<EnvironmentScript>();
    spawner.clouds.assign(6, cloud);
    spawner.Awake();  // the scene sets the templates before creation runs; here they come after

    auto clouds = [&] { return engine.FindObjectsOfType<CloudScript>(); };
    ASSERT_EQ(clouds().size(), 6u);
    std::set<CloudScript*> first;
    for (CloudScript* c : clouds()) {
        EXPECT_FLOAT_EQ(c->transform().Position().x, EnvironmentScript::kRightEdge);
        EXPECT_GE(c->transform().Position().y, 2.0f);
        EXPECT_LE(c->transform().Position().y, 4.0f);
        EXPECT_GE(c->velocityValue, -3.0f);
        EXPECT_LE(c->velocityValue, 0.0f);
        first.insert(c);
    }
    int replaced = 0;
    // 3000 frames of 0.02 s are one minute, time for the faster clouds to cross and be replaced.
    // Speeds lie between -3 and 0, so slow ones may stay for the whole run.
    for (int frame = 0; frame < 3000; ++frame) {
        engine.RunFrame(0.02f);
        ASSERT_EQ(clouds().size(), 6u) << "frame " << frame;
        for (CloudScript* c : clouds()) {
            // A newcomer is put into the set as soon as it is counted, so it is not counted again
            // in the next frame.
            if (!first.count(c)) ++replaced, first.insert(c);
            // The fastest cloud covers 3 * 0.02 = 0.06 in a frame, so it can overshoot the edge by
            // that much before it is replaced; 0.1 leaves room for it.
            EXPECT_GT(c->transform().Position().x, CloudScript::kLeftEdge - 0.1f);
        }
    }
    EXPECT_GT(replaced, 0);
}

TEST_F(WorldPropsTest, AStillCloudNeverMovesNorIsReplaced) {
    GameObject& env = engine.CreateGameObject("Env");
    env.AddComponent<EnvironmentScript>();  // no templates: nothing to spawn
    GameObject& o = At("Cloud", {0, 3, 0});
    o.AddComponent<Rigidbody2D>().gravityScale = 0;
    auto& cloud = o.AddComponent<CloudScript>();
    cloud.velocityValue = 0;
    Run(5);
    EXPECT_EQ(engine.FindObjectOfType<CloudScript>(), &cloud);
    EXPECT_FLOAT_EQ(o.transform().Position().x, 0);
}

// Being hit is not enough: bodies tagged Human and Player leave the prop kinematic and without
// gravity, while Vehicle flips both flags.
TEST_F(WorldPropsTest, OnlyAVehicleReleasesAHeldPropForGood) {
    GameObject& prop = At("Lamp", {0, 0.5f, 0});
    Rigidbody& held = Body(prop, true, false);
    prop.AddComponent<PropsFallControl>();

    auto launch = [&](const char* tag, float x) {
        GameObject& o = At(tag, {x, 0.5f, 0});
        o.tag = tag;
        Rigidbody& body = Body(o, false, false);
        // Aims the body at the prop from either side. At 8 units a second the 3 units are covered
        // in 0.375 s, inside both the 1 s and the 0.5 s run.
        body.velocity = {x > 0 ? -8.0f : 8.0f, 0, 0};
        return &o;
    };
    GameObject* walker = launch("Human", 3);
    launch("Player", -3);
    Run(1);
    EXPECT_TRUE(held.isKinematic);
    EXPECT_FALSE(held.useGravity);
    EXPECT_FLOAT_EQ(prop.transform().Position().y, 0.5f);
    // The vehicle starts from the same side, so the walker is removed first and cannot stand in
    // its way.
    engine.Destroy(*walker);

    launch("Vehicle", 3);
    Run(0.5f);
    EXPECT_FALSE(held.isKinematic);
    EXPECT_TRUE(held.useGravity);
    const float y = prop.transform().Position().y;
    Run(0.5f);
    EXPECT_LT(prop.transform().Position().y, y);  // no ground: it keeps falling
}

// Both cases last 0.6 s, as 18 frames or 36. The blade turns 50 degrees a second and reaches 30
// either way, while the rays turn one degree per frame and reach 18 or 36.
TEST_F(WorldPropsTest, BladesTurnByTheClockAndRaysByTheFrame) {
    struct Case {
        float dt;
        float raysDegreesPerSecond;
    };
    for (const Case c : {Case{1.0f / 30, 30}, Case{1.0f / 60, 60}}) {
        Engine e;
        GameObject& hub = e.CreateGameObject("Hub");
        hub.transform().SetPosition({2, 0, 0});
        GameObject& blade = e.CreateGameObject("Blade");
        blade.transform().SetPosition({3, 0, 0});
        auto& blades = blade.AddComponent<Blades>();
        // Without a given centre the blade takes itself, which would only spin it in place; the
        // hub assigned next gives it a radius of 1 to travel on.
        EXPECT_EQ(blades.centerpoint.Get(), &blade);
        blades.centerpoint = &hub;
        GameObject& rays = e.CreateGameObject("Rays");
        rays.AddComponent<Rays>();
        const int frames = static_cast<int>(std::lround(0.6f / c.dt));  // a tenth of a turn
        for (int i = 0; i < frames; ++i) e.RunFrame(c.dt);

        // 30 degrees about the hub, seen from above: +x turns toward -z.
        const Vector3 p = blade.transform().Position();
        EXPECT_NEAR(p.x, 2 + std::cos(Mathf::kDeg2Rad * 30), 1e-3) << c.dt;
        EXPECT_NEAR(p.z, -std::sin(Mathf::kDeg2Rad * 30), 1e-3) << c.dt;
        EXPECT_NEAR(blade.transform().EulerAngles().y, 30, 1e-2) << c.dt;
        EXPECT_NEAR(rays.transform().EulerAngles().z, c.raysDegreesPerSecond * 0.6f, 1e-2) << c.dt;
    }
}

// The blast does not look for cover: the body behind the wall is pushed like the near one, and
// only distance spares the one at 8. With gravity off, any upward speed comes from the blast.
TEST_F(WorldPropsTest, AnExplosionPushesBodiesInItsSphereEvenBehindAWallAndThenGoes) {
    GameObject& near = At("near", {2, 0, 0});
    Rigidbody& nearBody = Body(near, false, false);
    GameObject& wall = At("wall", {-1.5f, 0, 0});
    wall.AddComponent<BoxCollider>().size = {0.5f, 4, 4};
    GameObject& behind = At("behind", {-3, 0, 0});
    Rigidbody& behindBody = Body(behind, false, false);
    GameObject& far = At("far", {8, 0, 0});
    Rigidbody& farBody = Body(far, false, false);

    GameObject& blast = At("Explosion", {0, 0, 0});
    blast.AddComponent<ExplosionForce>();
    Run(0.1f);
    EXPECT_GT(nearBody.velocity.x, 0.01f);
    EXPECT_GT(nearBody.velocity.y, 0.0f);  // lifted as well
    EXPECT_LT(behindBody.velocity.x, -0.01f);
    EXPECT_EQ(farBody.velocity, (Vector3{0, 0, 0}));
    // This brings the total to 2.9 s and the next run to 3.1 s, which brackets the blast object's
    // three-second life.
    Run(2.8f);
    EXPECT_NE(engine.Find("Explosion"), nullptr);
    Run(0.2f);
    EXPECT_EQ(engine.Find("Explosion"), nullptr);
}

TEST_F(WorldPropsTest, AnEffectGoesAfterItsTime) {
    GameObject& spark = At("Spark", {0, 0, 0});
    spark.AddComponent<DestroyObject>();  // 3 s by default
    Run(2.9f);
    EXPECT_NE(engine.Find("Spark"), nullptr);
    Run(0.2f);
    EXPECT_EQ(engine.Find("Spark"), nullptr);
}

TEST_F(WorldPropsTest, FacingTheTargetAndPointingTheHeadAtTheMarker) {
    GameObject& target = At("Target", {5, 0, 5});
    auto& look = At("Sign", {0, 0, 0}).AddComponent<LookAtHead>();
    look.target = &target.transform();

    // Must exist before CursorHit is added, because that component looks it up on creation.
    auto& head = At("Player", {0, 0, 0}).AddComponent<HeadLookController>();
    GameObject& marker = At("Marker", {1, 2, 3});
    auto& cursor = marker.AddComponent<CursorHit>();
    EXPECT_EQ(cursor.headLook.Get(), &head);

    engine.RunFrame(0.02f);
    // The target lies equally far along x and z, so the unit vector toward it has the square root
    // of one half in each.
    const Vector3 f = look.transform().Forward();
    EXPECT_NEAR(f.x, std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(f.z, std::sqrt(0.5f), 1e-4);
    EXPECT_EQ(head.target, (Vector3{1, 2, 3}));

    marker.transform().SetPosition({4, 2, 0});
    target.transform().SetPosition({-5, 0, 0});
    engine.RunFrame(0.02f);
    EXPECT_EQ(head.target, (Vector3{4, 2, 0}));
    EXPECT_NEAR(look.transform().Forward().x, -1, 1e-4);

    // The sign still holds a reference to this transform, so the next frame checks that a
    // destroyed target is noticed and the last heading kept.
    engine.Destroy(target);
    engine.RunFrame(0.02f);  // a lost target leaves the sign as it was
    EXPECT_NEAR(look.transform().Forward().x, -1, 1e-4);
}

TEST_F(WorldPropsTest, TheAnimationStarterPlaysTheDefaultClipAtCreation) {
    engine.AddService<AnimationService>();
    GameObject& flag = engine.CreateGameObject("Flag");
    flag.SetActive(false);
    auto& anim = flag.AddComponent<LegacyAnimation>();
    // Automatic play is turned off so that a playing clip can only be the work of the starter
    // component.
    anim.playAutomatically = false;
    anim.AddClip("wave", PoseClip{}, 1.0f, true);
    auto& starter = flag.AddComponent<AnimationPlay>();
    flag.SetActive(true);
    EXPECT_EQ(starter.anim.Get(), &anim);
    EXPECT_TRUE(anim.IsPlaying("wave"));
}

// A step is 0.1 per frame. From 4 it would end at 4.1, right of 4, so the shuttle keeps going and
// stands at 5 after ten frames; from 3 it would end at 3.1, so it stays put, as do both negative
// starts.
TEST_F(WorldPropsTest, TheShuttleDriftsWhenAStepEndsRightOfFourAndHoldsStillOtherwise) {
    struct Case {
        float startX;
        float afterTenFrames;
    };
    for (const Case c : {Case{4, 5}, Case{3, 3}, Case{-2, -2}, Case{-4.1f, -4.1f}}) {
        Engine e;
        GameObject& o = e.CreateGameObject("Shuttle");
        o.transform().SetPosition({c.startX, 0, 0});
        o.AddComponent<MoveBetweenPoints>();
        for (int i = 0; i < 10; ++i) e.RunFrame(1.0f / 60);
        EXPECT_NEAR(o.transform().Position().x, c.afterTenFrames, 1e-4) << c.startX;
    }
}

}  // namespace hc
