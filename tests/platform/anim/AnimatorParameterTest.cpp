/*
 * Exercises the values an animator keeps for the parameters its controller declares. The tests
 * build a small controller, write and read values through animators, and step frames between to
 * see that values last. Wrong names, wrong types and a null controller must leave stored values
 * alone and log a limited number of warnings, so warnings are counted too.
 */
#include <gtest/gtest.h>

#include "AnimRig.h"

namespace hc::test {
namespace {

class AnimatorParameterTest : public AnimFixture {
  protected:
    // Each call builds a new controller, so a test that shares one between animators has to keep
    // the pointer.
    std::shared_ptr<AnimatorController> MakeController() {
        auto c = std::make_shared<AnimatorController>("player");
        c->AddBool("isPunch");
        c->AddBool("isGrounded", true);
        c->AddInt("CarStatusStep", 3);
        c->AddFloat("Forward", 0.5f);
        c->AddTrigger("hit");
        c->AddState("Idle", Hold("spine", 0));
        return c;
    }
};

TEST_F(AnimatorParameterTest, StartAtTheirDefaultsAndKeepWhatIsSet) {
    auto controller = MakeController();
    Animator& a = MakeAnimator(controller);
    EXPECT_FALSE(a.GetBool("isPunch"));
    EXPECT_TRUE(a.GetBool("isGrounded"));
    EXPECT_EQ(a.GetInteger("CarStatusStep"), 3);
    EXPECT_FLOAT_EQ(a.GetFloat("Forward"), 0.5f);
    EXPECT_FALSE(a.GetBool("hit"));

    a.SetBool("isPunch", true);
    a.SetInteger("CarStatusStep", -2);
    a.SetFloat("Forward", 0.75f);
    a.SetTrigger("hit");
    Frames(2);
    EXPECT_TRUE(a.GetBool("isPunch"));
    EXPECT_EQ(a.GetInteger("CarStatusStep"), -2);
    EXPECT_FLOAT_EQ(a.GetFloat("Forward"), 0.75f);
    EXPECT_TRUE(a.GetBool("hit")) << "no transition used the trigger, so it stays set";
    a.ResetTrigger("hit");
    EXPECT_FALSE(a.GetBool("hit"));
    EXPECT_TRUE(a.HasParameter("Forward"));
    EXPECT_FALSE(a.HasParameter("forward"));

    // Values belong to each animator, not to the shared controller.
    Animator& other = MakeAnimator(controller, "other");
    EXPECT_FALSE(other.GetBool("isPunch"));
    EXPECT_FLOAT_EQ(other.GetFloat("Forward"), 0.5f);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(AnimatorParameterTest, UnknownOrMistypedNamesWarnOncePerNameAndChangeNothing) {
    auto controller = MakeController();
    Animator& a = MakeAnimator(controller);
    Animator& b = MakeAnimator(controller, "other");
    // Each round makes six bad calls, 18 in all, yet four warnings are expected: 'isPunhc' is
    // reported once although two animators set it and one also reads it.
    for (int i = 0; i < 3; ++i) {
        a.SetBool("isPunhc", true);
        b.SetBool("isPunhc", true);
        EXPECT_FALSE(a.GetBool("isPunhc"));
        a.SetTrigger("isPunch");  // a bool, not a trigger
        // isGrounded defaults to true, so 0 here shows that a mistyped read yields zero and does
        // not convert the bool to 1.
        EXPECT_FLOAT_EQ(a.GetFloat("isGrounded"), 0.0f);
        a.SetInteger("Forward", 7);
    }
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator parameter 'isPunhc' does not exist"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator parameter 'isPunch' is of type bool, not trigger"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Animator parameter 'isGrounded' is of type bool, not float"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator parameter 'Forward' is of type float, not int"));
    EXPECT_EQ(Warnings(), 4);
    EXPECT_FALSE(a.GetBool("isPunch"));
    EXPECT_FLOAT_EQ(a.GetFloat("Forward"), 0.5f);
}

TEST_F(AnimatorParameterTest, AnimatorWithoutControllerWarnsOnceAndStaysHarmless) {
    Animator& a = MakeAnimator(nullptr);
    a.SetBool("isDead", true);
    a.SetTrigger("hit");
    a.Play("Idle");
    EXPECT_FALSE(a.GetBool("isDead"));
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "");
    EXPECT_FALSE(a.IsInTransition(0));
    Frames(3);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on 'hero' has no controller"));
}

TEST_F(AnimatorParameterTest, DampedFloatEasesTowardItsTarget) {
    Animator& a = MakeAnimator(MakeController());
    // This undamped write replaces the default 0.5, from which the first damped value would
    // already be above the 0.25 bound below.
    a.SetFloat("Forward", 0);
    a.SetFloat("Forward", 1, 0.5f, kDt);
    float last = a.GetFloat("Forward");
    EXPECT_GT(last, 0.0f);
    // A straight line to 1 over 0.5 s would cover 0.125 / 0.5 = 0.25 in this step, so a smaller
    // value shows a gentle start.
    EXPECT_LT(last, 0.25f);
    // 60 more steps make 7.5 s, fifteen damping times. Equality is allowed because float steps can
    // shrink to nothing near the target.
    for (int i = 0; i < 60; ++i) {
        a.SetFloat("Forward", 1, 0.5f, kDt);
        EXPECT_GE(a.GetFloat("Forward"), last);
        last = a.GetFloat("Forward");
    }
    EXPECT_NEAR(last, 1.0f, 1e-3f);
    a.SetFloat("Forward", 0.25f, 0, kDt);  // no damping: lands at once
    EXPECT_FLOAT_EQ(a.GetFloat("Forward"), 0.25f);
}

}  // namespace
}  // namespace hc::test
