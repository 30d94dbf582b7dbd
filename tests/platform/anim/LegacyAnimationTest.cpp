/*
 * Checks the component that plays named pose clips directly on an object's transform, without an
 * animator controller. Both tests build clips with Swing, run frames of 0.125 s and read back the
 * yaw, the position or the phase. Between them they cover automatic and manual starts, looping,
 * and what remains of the pose after a clip ends.
 */
#include <gtest/gtest.h>

#include "AnimRig.h"
#include "platform/anim/LegacyAnimation.h"

namespace hc::test {
namespace {

class LegacyAnimationTest : public AnimFixture {};

// The clip turns the root joint about y and lifts it by 0.5 over its phase from 0 to 1. Its length
// in seconds is given later, in AddClip.
PoseClip Swing(float degrees) {
    Pose closed, open;
    closed.SetEuler(HumanoidJoint::kRoot, Vector3{0, 0, 0});
    open.SetEuler(HumanoidJoint::kRoot, Vector3{0, degrees, 0}, Vector3{0, 0.5f, 0});
    return PoseClip::FromKeys({{0, closed}, {1, open}});
}

float Yaw(const Transform& t) {
    return Rot::ToEuler(t.LocalRotation()).y;
}

TEST_F(LegacyAnimationTest, PlaysItsDefaultClipByItselfAndHoldsTheEndWhenDone) {
    GameObject& gate = engine.CreateGameObject("gate");
    gate.transform().SetLocalPosition({2, 0, 0});
    LegacyAnimation& anim = gate.AddComponent<LegacyAnimation>();
    // No clip is named as the default, so the first one added is what plays by itself. It is added
    // after the component, which works because the start waits for the first frame.
    anim.AddClip("open", Swing(90), 1);
    anim.AddClip("wobble", Swing(10), 0.5f, true);

    Frames(1);  // starts on its first frame, then advances
    EXPECT_TRUE(anim.IsPlaying("open"));
    Frames(3);
    // Four frames are 0.5 s of a 1 s clip: half of 90 degrees and half of the 0.5 lift.
    EXPECT_NEAR(Yaw(gate.transform()), 45.0f, 1e-3f);
    EXPECT_NEAR(gate.transform().LocalPosition().y, 0.25f, 1e-5f);
    EXPECT_NEAR(gate.transform().LocalPosition().x, 2.0f, 1e-6f) << "offsets add to the rest position";
    Frames(4);
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_NEAR(Yaw(gate.transform()), 90.0f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(Yaw(gate.transform()), 90.0f, 1e-3f);

    EXPECT_TRUE(anim.Play("wobble"));
    // Five frames are 0.625 s; past one loop of 0.5 s the phase is 0.25, and a quarter of 10
    // degrees is 2.5.
    Frames(5);  // 1.25 loops
    EXPECT_TRUE(anim.IsPlaying("wobble"));
    EXPECT_NEAR(Yaw(gate.transform()), 2.5f, 1e-3f);
    anim.Stop();
    EXPECT_FALSE(anim.IsPlaying());

    EXPECT_FALSE(anim.Play("slam"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Legacy animation on 'gate' has no clip 'slam'"));
}

TEST_F(LegacyAnimationTest, PlayStartsTheNamedDefaultClipOnlyWhenAsked) {
    GameObject& sign = engine.CreateGameObject("sign");
    LegacyAnimation& anim = sign.AddComponent<LegacyAnimation>();
    // Must be set before the first frame, which is when an automatic start would happen.
    anim.playAutomatically = false;
    anim.AddClip("idle", Swing(0), 1);
    anim.AddClip("spin", Swing(40), 1);
    anim.clip = "spin";
    Frames(2);
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_TRUE(anim.Play());
    EXPECT_TRUE(anim.IsPlaying("spin"));
    Frames(2);
    EXPECT_FLOAT_EQ(anim.NormalizedTime(), 0.25f);
    EXPECT_TRUE(anim.Play());  // playing already: goes on
    EXPECT_FLOAT_EQ(anim.NormalizedTime(), 0.25f);
}

}  // namespace
}  // namespace hc::test
