/*
 * Follows the normalised time of the base layer's state as frames pass, and the pose that this
 * time selects. The tests step a looping and a non-looping state, then jump, rescale, freeze or
 * disable and compare the time with frame counts. Walk's bend depends on its phase, so the spine's
 * angle also shows whether time and pose agree.
 */
#include <gtest/gtest.h>

#include "AnimRig.h"
#include "platform/core/Time.h"

namespace hc::test {
namespace {

class AnimatorTimeTest : public AnimFixture {
  protected:
    // A frame adds 0.125 / 0.5 = 0.25 to Walk's normalised time and 0.125 to Drive Car's. Walk is
    // added first, so animators start in it and it is states[0] of the layer.
    std::shared_ptr<AnimatorController> TwoStates() {
        auto c = std::make_shared<AnimatorController>();
        c->AddFloat("speedUp", 1);
        c->AddState("Walk", Bend("spine", [](float p) { return 80 * p; }), 0.5f);
        c->AddState("Drive Car", Hold("spine", 5), 1).loop = false;
        return c;
    }
    // Shares its name with the engine's Time class. Lookup of a name before :: ignores functions,
    // so Time::setTimeScale still finds the class inside these tests.
    static float Time(const Animator& a) { return a.GetCurrentAnimatorStateInfo(0).normalizedTime; }
};

TEST_F(AnimatorTimeTest, NormalisedTimeGrowsPastOneAndItsIntegerPartCountsLoops) {
    Animator& a = MakeAnimator(TwoStates());
    EXPECT_FLOAT_EQ(Time(a), 0.0f);
    // Ten steps of 0.25 give 2.5: two full loops and phase 0.5, where Walk bends the spine by 80 *
    // 0.5 = 40 degrees.
    Frames(10);  // 1.25 s of a 0.5 s loop
    const AnimatorStateInfo walk = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(walk.IsName("Walk"));
    EXPECT_TRUE(walk.IsName("Base Layer.Walk"));
    EXPECT_FALSE(walk.IsName("Drive Car"));
    EXPECT_FLOAT_EQ(walk.normalizedTime, 2.5f);
    EXPECT_FLOAT_EQ(walk.length, 0.5f);
    EXPECT_TRUE(walk.loop);
    EXPECT_NEAR(BendOf(JointOf(a, "spine").LocalRotation()), 40.0f, 1e-3f) << "pose at the loop's phase 0.5";

    a.Play("Drive Car", 0, 0.0f);
    Frames(12);
    EXPECT_FLOAT_EQ(Time(a), 1.5f) << "a state that does not loop runs on past 1";
    EXPECT_NEAR(BendOf(JointOf(a, "spine").LocalRotation()), 5.0f, 1e-3f);
}

TEST_F(AnimatorTimeTest, PlayJumpsAtOnceAndHashZeroRewindsTheCurrentState) {
    Animator& a = MakeAnimator(TwoStates());
    Frames(1);
    a.Play("Drive Car", 0, 0.5f);
    // Read with no frame in between: Play takes effect during the call, not on the next step.
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Drive Car"));
    EXPECT_FLOAT_EQ(Time(a), 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(Time(a), 0.75f);
    a.Play("Drive Car");  // already playing: keeps its time
    EXPECT_FLOAT_EQ(Time(a), 0.75f);
    a.Play(0, 0, 0.0f);
    EXPECT_FLOAT_EQ(Time(a), 0.0f);
    // The hash of the name with its layer prefix finds the state just as the plain name does.
    a.Play(Animator::StringToHash("Base Layer.Walk"), 0, 0.25f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_FLOAT_EQ(Time(a), 0.25f);

    a.Play("Drive Bike", 0, 0.0f);
    a.Play("Drive Bike", 0, 0.0f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator state 'Drive Bike' could not be found"));
}

TEST_F(AnimatorTimeTest, AnimatorStateAndParameterSpeedsMultiply) {
    struct Case {
        // The expected value is the product of the three speeds. For 2, 0.5 and 3 that is 3, so
        // two frames reach 0.5 * 3 = 1.5.
        float animatorSpeed, stateSpeed, multiplier, expected;
    } cases[] = {{1, 1, 1, 1.0f}, {2, 1, 1, 2.0f},    {1, 0.5f, 1, 0.5f},
                 {1, 1, 3, 3.0f}, {2, 0.5f, 3, 3.0f}, {0, 1, 1, 0}};
    int n = 0;
    for (const Case& k : cases) {
        // A new controller for each case, because the state speeds edited below live in the
        // controller, and animators of earlier cases are still running.
        auto c = TwoStates();
        c->Layer(0).states[0].speed = k.stateSpeed;
        c->Layer(0).states[0].speedParameter = "speedUp";
        Animator& a = MakeAnimator(c, "case" + std::to_string(n++));
        a.speed = k.animatorSpeed;
        a.SetFloat("speedUp", k.multiplier);
        Frames(2);  // 0.25 s of a 0.5 s state at speed 1 is 0.5
        // n has already been incremented, so the message counts from 1 while the object names
        // count from 0.
        EXPECT_FLOAT_EQ(Time(a), 0.5f * k.expected) << "case " << n;
    }
}

TEST_F(AnimatorTimeTest, TimeScaleZeroFreezesAnimation) {
    Animator& a = MakeAnimator(TwoStates());
    Frames(1);
    const Quaternion posed = JointOf(a, "spine").LocalRotation();
    Time::setTimeScale(0);
    Frames(10);
    // Still the 0.25 of the single frame before the freeze; ten unscaled frames would have added
    // 2.5.
    EXPECT_FLOAT_EQ(Time(a), 0.25f);
    EXPECT_TRUE(SameRotation(JointOf(a, "spine").LocalRotation(), posed));
    Time::setTimeScale(1);
    Frames(1);
    EXPECT_FLOAT_EQ(Time(a), 0.5f);
}

TEST_F(AnimatorTimeTest, DisabledAnimatorHoldsItsTimeAndLeavesTheJointsAlone) {
    Animator& a = MakeAnimator(TwoStates());
    Frames(1);
    a.SetEnabled(false);
    Frames(6);
    EXPECT_FLOAT_EQ(Time(a), 0.25f);
    // Walk's phase 0.25 gives 80 * 0.25 = 20 degrees, the pose left by the last step before
    // disabling.
    EXPECT_NEAR(BendOf(JointOf(a, "spine").LocalRotation()), 20.0f, 1e-3f);
    // A ragdoll or a script may move the joints meanwhile.
    JointOf(a, "spine").SetLocalRotation(Rot::Euler(0, 0, 70));
    Frames(2);
    EXPECT_TRUE(SameRotation(JointOf(a, "spine").LocalRotation(), Rot::Euler(0, 0, 70)));

    a.SetEnabled(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Time(a), 0.5f) << "goes on from where it stopped";
    EXPECT_NEAR(BendOf(JointOf(a, "spine").LocalRotation()), 40.0f, 1e-3f);

    a.gameObject().SetActive(false);
    Frames(3);
    EXPECT_FLOAT_EQ(Time(a), 0.5f) << "an inactive object's animator stands still too";
}

}  // namespace
}  // namespace hc::test
