/*
 * Checks what ends up on the joints after a frame: clip offsets applied on top of each joint's
 * rest, blended across fades and layers, and written again on each step. Clips return fixed poses,
 * so expected angles and heights can be worked out by hand from the body that the fixture builds.
 * Tests that alter a joint's rest do so before the animator first poses it.
 */
#include <gtest/gtest.h>

#include "AnimRig.h"

namespace hc::test {
namespace {

class AnimatorPoseTest : public AnimFixture {};

TEST_F(AnimatorPoseTest, PoseTurnsAndMovesNamedJointsFromTheirRest) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Punch", PoseClip([](float, Pose& p) {
                    p.SetEuler(HumanoidJoint::kUpperArmR, Vector3{-80, 0, 0});
                    p.SetEuler(HumanoidJoint::kLowerLegL, Vector3{30, 0, 0});  // a grandchild of the root
                    p.Set(HumanoidJoint::kHips, kIdentity, Vector3{0, -0.1f, 0});
                    // A joint the body lacks is skipped without a warning, as the zero count at
                    // the end of the test confirms.
                    p.SetEuler("tail", Vector3{10, 0, 0});  // this body has none
                }));
    Animator& a = MakeAnimator(c);
    Transform& arm = JointOf(a, HumanoidJoint::kUpperArmR);
    const Quaternion armRest = Rot::Euler(0, 0, -10);
    // Set before the first frame, so this tilt counts as the arm's rest and the clip's -80 degrees
    // are multiplied onto it.
    arm.SetLocalRotation(armRest);
    const Quaternion headBefore = JointOf(a, HumanoidJoint::kHead).LocalRotation();

    for (int frame = 0; frame < 3; ++frame) {  // repeated poses do not pile up
        Frames(1);
        EXPECT_TRUE(SameRotation(arm.LocalRotation(), armRest * Rot::Euler(-80, 0, 0)));
        EXPECT_TRUE(
            SameRotation(JointOf(a, HumanoidJoint::kLowerLegL).LocalRotation(), Rot::Euler(30, 0, 0)));
        // The hips rest at 1 and the clip adds -0.1. Were the offset added to the last result, the
        // second frame would give 0.8.
        EXPECT_NEAR(JointOf(a, HumanoidJoint::kHips).LocalPosition().y, 0.9f, 1e-6f);
        EXPECT_NEAR(arm.LocalPosition().x, 0.3f, 1e-6f) << "joints without offsets keep their position";
    }
    EXPECT_TRUE(SameRotation(JointOf(a, HumanoidJoint::kHead).LocalRotation(), headBefore));
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(AnimatorPoseTest, CrossFadeBlendsTheTwoPosesAndJointsLeftOutReturnToRest) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Aim", PoseClip([](float, Pose& p) {
                    p.SetEuler("spine", Vector3{0, 0, 0});
                    p.Set("hips", kIdentity, Vector3{0, 0.4f, 0});
                }));
    c->AddState("Swim", Hold("spine", 80));
    Animator& a = MakeAnimator(c);
    Frames(1);
    a.CrossFade("Swim", 0.5f, 0);
    a.CrossFade("Swim", 0.5f, 0);  // asking again while it fades changes nothing
    // Each frame is 0.125 of the 0.5 s fade, so Swim's weight is 0.25, 0.5, 0.75, 1. The spine
    // goes from 0 to 80. Swim does not pose the hips, so their 0.4 offset fades out over the rest
    // height 1: 1.4 at the start, then 1.3 after one frame.
    const float expected[] = {20, 40, 60, 80};
    const float hipsY[] = {1.3f, 1.2f, 1.1f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        EXPECT_NEAR(BendOf(JointOf(a, "spine").LocalRotation()), expected[i], 1e-3f) << "frame " << i;
        EXPECT_NEAR(JointOf(a, "hips").LocalPosition().y, hipsY[i], 1e-5f) << "frame " << i;
    }
    EXPECT_FALSE(a.IsInTransition(0));
}

TEST_F(AnimatorPoseTest, UpperLayerOverlaysItsMaskedJointsByItsWeight) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Walk", PoseClip([](float, Pose& p) {
                    p.SetEuler("upperArm.R", Vector3{10, 0, 0});
                    p.SetEuler("upperLeg.L", Vector3{30, 0, 0});
                }));
    // The base layer is index 0, so this one is index 1, the last argument of the AddState call
    // that follows.
    AnimatorLayer& arms = c->AddLayer("Arms", 0.5f);
    arms.mask = {"upperArm.R", "upperArm.L"};
    c->AddState("Aim Rifle", PoseClip([](float, Pose& p) {
                    p.SetEuler("upperArm.R", Vector3{90, 0, 0});
                    p.SetEuler("upperLeg.L", Vector3{-90, 0, 0});  // outside the mask
                }),
                1, 1);
    Animator& a = MakeAnimator(c);
    Frames(1);
    // Half of the way from the base layer's 10 to this layer's 90: 10 + 0.5 * 80 = 50. The leg
    // keeps the base layer's 30 because the mask leaves it out.
    EXPECT_NEAR(BendOf(JointOf(a, "upperArm.R").LocalRotation()), 50.0f, 1e-3f);
    EXPECT_NEAR(BendOf(JointOf(a, "upperLeg.L").LocalRotation()), 30.0f, 1e-3f);
    a.SetLayerWeight(1, 0);
    Frames(1);
    EXPECT_NEAR(BendOf(JointOf(a, "upperArm.R").LocalRotation()), 10.0f, 1e-3f);
    // Weight 0 removes the layer's effect on the pose, but its state can still be queried.
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(1).name, "Aim Rifle");
}

TEST_F(AnimatorPoseTest, HeldPoseTakesBackAJointSomethingElseMoved) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Crouch", PoseClip([](float, Pose& p) {
                    p.SetEuler(HumanoidJoint::kHead, Vector3{25, 0, 0});
                    p.Set(HumanoidJoint::kHips, kIdentity, Vector3{0, -0.3f, 0});
                }));
    Animator& a = MakeAnimator(c);
    Transform& head = JointOf(a, HumanoidJoint::kHead);
    Transform& hips = JointOf(a, HumanoidJoint::kHips);
    Frames(2);
    head.SetLocalRotation(Rot::Euler(0, 70, 0));
    hips.SetLocalPosition({0, 2, 0});
    // The clip's pose is the same as on the frame before, so an animator that skipped unchanged
    // poses would leave both joints where they were put.
    Frames(1);
    EXPECT_TRUE(SameRotation(head.LocalRotation(), Rot::Euler(25, 0, 0)));
    // Rest height 1 minus 0.3. The height 2 set from outside must not become the new rest, which
    // would give 1.7.
    EXPECT_NEAR(hips.LocalPosition().y, 0.7f, 1e-6f);
}

TEST_F(AnimatorPoseTest, DestroyedJointIsLookedUpAgain) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Nod", Hold("head", 25));
    Animator& a = MakeAnimator(c);
    Frames(1);
    Transform& spine = JointOf(a, "spine");
    engine.Destroy(JointOf(a, "head").gameObject());
    Frames(2);  // no head at all for a while: nothing to pose, nothing breaks
    GameObject& newHead = engine.CreateGameObject("head", &spine);
    // Turned before the next frame, so the 15 degrees are the new joint's rest and the clip's 25
    // go on top.
    newHead.transform().SetLocalRotation(Rot::Euler(0, 15, 0));
    Frames(1);
    EXPECT_TRUE(
        SameRotation(newHead.transform().LocalRotation(), Rot::Euler(0, 15, 0) * Rot::Euler(25, 0, 0)));
}

}  // namespace
}  // namespace hc::test
