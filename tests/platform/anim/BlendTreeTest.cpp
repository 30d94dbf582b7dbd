/*
 * Checks a one-dimensional blend tree, first by itself and then as the motion of an animator
 * state. The first test reads the child weights for chosen parameter values. The second runs
 * frames so that the same weights mix both the poses and the cycle lengths; its numbers rest on a
 * frame step of 0.125 s.
 */
#include <gtest/gtest.h>

#include "AnimRig.h"

namespace hc::test {
namespace {

class BlendTreeTest : public AnimFixture {};

TEST_F(BlendTreeTest, WeightsFollowTheEnclosingThresholds) {
    BlendTree1D tree("Forward");
    // Weights come back in the order of the sorted thresholds, not in the order of these Add
    // calls.
    tree.Add(1, Hold("spine", 60)).Add(0, Hold("spine", 0)).Add(0.5f, Hold("spine", 20));
    ASSERT_EQ(tree.Children().size(), 3u);
    EXPECT_EQ(tree.Children()[1].threshold, 0.5f) << "kept sorted";
    struct Case {
        float value;
        std::vector<float> weights;
    } cases[] = {{-1, {1, 0, 0}},
                 {0, {1, 0, 0}},
                 {0.25f, {0.5f, 0.5f, 0}},
                 {0.5f, {0, 1, 0}},
                 {0.875f, {0, 0.25f, 0.75f}},
                 {1, {0, 0, 1}},
                 {3, {0, 0, 1}}};
    // For 0.875, between thresholds 0.5 and 1, the last child gets (0.875 - 0.5) / 0.5 = 0.75 and
    // the middle one the remaining 0.25. Outside the thresholds the nearest end child takes the
    // full weight.
    for (const Case& k : cases) {
        const std::vector<float> w = tree.Weights(k.value);
        ASSERT_EQ(w.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(w[i], k.weights[i]) << "value " << k.value << " child " << i;
    }
    BlendTree1D single("Forward");
    single.Add(0.3f, Hold("spine", 0));
    EXPECT_EQ(single.Weights(5), std::vector<float>{1});
}

TEST_F(BlendTreeTest, BlendStateMixesChildPosesAndCycleLengths) {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Forward");
    BlendTree1D locomotion("Forward");
    locomotion.Add(0, Hold("upperLeg.L", 20), 1.0f).Add(1, Hold("upperLeg.L", 60), 0.5f);
    c->AddBlendState("Move", locomotion, 1);
    Animator& a = MakeAnimator(c);

    a.SetFloat("Forward", 0.5f);
    Frames(3);
    const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    // Half of 1.0 s plus half of 0.5 s is 0.75 s, and three frames of 0.125 s cover half of it.
    EXPECT_FLOAT_EQ(info.length, 0.75f);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_NEAR(BendOf(JointOf(a, "upperLeg.L").LocalRotation()), 40.0f, 1e-3f);

    a.SetFloat("Forward", 1);
    // The cycle is now 0.5 s long, so one frame adds 0.25 to the phase of 0.5 already reached.
    Frames(1);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    EXPECT_NEAR(BendOf(JointOf(a, "upperLeg.L").LocalRotation()), 60.0f, 1e-3f);
}

}  // namespace
}  // namespace hc::test
