/*
 * Drives state changes through controller transitions: bool, trigger and number conditions, exit
 * times, fades and transitions from any state. Each test builds a controller, sets parameters on
 * an animator, steps frames and checks the current state and often the spine's bend. The frame
 * counts are exact, since a transition is tested during a step and the step that starts one leaves
 * the destination at time 0. Changing a state length, a fade duration or kDt therefore means
 * working the counts out again.
 */
#include <gtest/gtest.h>

#include "AnimRig.h"

namespace hc::test {
namespace {

class AnimatorTransitionTest : public AnimFixture {};

// While a fade runs this is still the state being left; the destination becomes current when the
// fade ends.
std::string Current(const Animator& a) {
    return a.GetCurrentAnimatorStateInfo(0).name;
}

TEST_F(AnimatorTransitionTest, BoolWithExitTimeWaitsForTheExitThenCrossFades) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("isWalking");
    c->AddState("Idle", Hold("spine", 0), 1);
    c->AddState("Walk", Hold("spine", 40), 1);
    c->AddTransition("Idle", "Walk")
        .When("isWalking", AnimatorConditionMode::IsTrue)
        .ExitTime(0.4f)
        .Duration(0.25f);
    Animator& a = MakeAnimator(c);

    // Twelve steps of 0.125 reach 1.5, passing the exit points 0.4 and 1.4 with the bool still
    // false.
    Frames(12);
    EXPECT_EQ(Current(a), "Idle") << "the bool is false";
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f);

    // Set past this loop's exit point: the transition waits for the next loop's 0.4.
    a.SetBool("isWalking", true);
    int frames = 0;
    // From 1.5 the next exit point is 2.4, crossed by the eighth step (2.375 to 2.5). The cap of
    // 20 ends the loop if the transition does not start, and the assertion after it then stops the
    // test.
    while (!a.IsInTransition(0) && frames < 20) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(a.IsInTransition(0));
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f)
        << "started on the step crossing 2.4";
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_EQ(a.GetNextAnimatorStateInfo(0).name, "Walk");

    // The step that started the fade left it at weight 0, so this one brings it to 0.125 / 0.25 =
    // 0.5 and the spine to half of 40 degrees.
    Frames(1);  // 0.125 s of the 0.25 s fade
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_NEAR(BendOf(JointOf(a, "spine").LocalRotation()), 20.0f, 1e-3f);
    Frames(1);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_EQ(Current(a), "Walk");
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f)
        << "the destination ran during the fade";
    EXPECT_NEAR(BendOf(JointOf(a, "spine").LocalRotation()), 40.0f, 1e-3f);
}

TEST_F(AnimatorTransitionTest, TriggerIsConsumedOnceByTheTransitionThatUsesIt) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("hit");
    c->AddState("Idle", Hold("spine", 0), 1);
    c->AddState("Hit", Hold("spine", 30), 0.5f).loop = false;
    // With no exit time and a zero duration, the switch is complete within the step that finds the
    // trigger set.
    c->AddTransition("Idle", "Hit").When("hit", AnimatorConditionMode::IsTrue).Duration(0);
    c->AddTransition("Hit", "Idle").ExitTime(1).Duration(0);
    Animator& a = MakeAnimator(c);

    a.SetTrigger("hit");
    Frames(1);
    EXPECT_EQ(Current(a), "Hit");
    EXPECT_FALSE(a.GetBool("hit"));
    // Hit gains 0.125 / 0.5 = 0.25 a frame from 0, so the fourth frame reaches its exit time 1 and
    // goes straight back to Idle.
    Frames(4);
    EXPECT_EQ(Current(a), "Idle");
    Frames(8);
    EXPECT_EQ(Current(a), "Idle") << "one trigger, one hit";

    // Set while no transition of the current state tests it: it waits until one does.
    a.SetTrigger("hit");
    Frames(1);
    EXPECT_EQ(Current(a), "Hit");
    a.SetTrigger("hit");
    // Hit is at 0.5 now. Its own transition has no condition on the trigger, so the trigger is
    // neither used nor cleared.
    Frames(2);
    EXPECT_TRUE(a.GetBool("hit"));
    EXPECT_EQ(Current(a), "Hit");
    Frames(2);  // Hit ends, back to Idle, which then takes the waiting trigger on its next step
    EXPECT_EQ(Current(a), "Idle");
    // A separate frame is needed because the step that returned to Idle does not go on to test
    // Idle's transitions as well.
    Frames(1);
    EXPECT_EQ(Current(a), "Hit");
    EXPECT_FALSE(a.GetBool("hit"));
}

TEST_F(AnimatorTransitionTest, AnyStateTransitionLeavesEveryStateAndRestartsOnlyWhenAllowed) {
    // Both passes run in one engine, so the first body is still being animated during the second;
    // the names differ to keep them apart.
    for (bool toSelf : {false, true}) {
        SCOPED_TRACE(toSelf ? "may transition to itself" : "may not transition to itself");
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("isWalking");
        c->AddBool("isDead");
        c->AddState("Idle", Hold("spine", 0), 1);
        c->AddState("Walk", Hold("spine", 10), 1);
        c->AddState("Death", Hold("spine", 90), 2).loop = false;
        c->AddTransition("Idle", "Walk").When("isWalking", AnimatorConditionMode::IsTrue).Duration(0);
        c->AddAnyStateTransition("Death")
            .When("isDead", AnimatorConditionMode::IsTrue)
            .Duration(0)
            .ToSelf(toSelf);
        Animator& a = MakeAnimator(c, toSelf ? "b" : "a");

        a.SetBool("isWalking", true);
        Frames(1);
        ASSERT_EQ(Current(a), "Walk");
        // A bool stays set after a transition uses it, unlike a trigger, so the condition holds on
        // each later step. That is what lets ToSelf restart Death again and again.
        a.SetBool("isDead", true);
        Frames(1);
        ASSERT_EQ(Current(a), "Death");
        // Without restarts, each frame adds 0.125 / 2 = 0.0625 to Death's time, which makes 0.25
        // after four.
        Frames(4);
        EXPECT_EQ(Current(a), "Death");
        // Restarting every step leaves it at 0; otherwise it plays on (0.5 s of a 2 s state).
        EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, toSelf ? 0.0f : 0.25f);
    }
}

// One row of the condition table. Value is a float for all parameter types and is converted when
// set: whole numbers for an int, nonzero as true for a bool.
struct ConditionCase {
    const char* name;
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    float value;
    bool fires;
};

TEST_F(AnimatorTransitionTest, ConditionModesOnIntsFloatsAndBools) {
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    // Greater and Less are strict, so the rows ending in "at" put the value on the threshold and
    // expect no transition. The float equality row uses 2, which a float holds exactly.
    const ConditionCase cases[] = {
        {"int equals", T::Int, M::Equals, 2, 2, true},
        {"int equals other", T::Int, M::Equals, 2, 3, false},
        {"int not equals", T::Int, M::NotEquals, 2, 3, true},
        {"int not equals same", T::Int, M::NotEquals, 2, 2, false},
        {"int greater", T::Int, M::Greater, 2, 3, true},
        {"int greater at", T::Int, M::Greater, 2, 2, false},
        {"int less", T::Int, M::Less, 2, 1, true},
        {"int less at", T::Int, M::Less, 2, 2, false},
        {"float greater", T::Float, M::Greater, 0.5f, 0.6f, true},
        {"float greater at", T::Float, M::Greater, 0.5f, 0.5f, false},
        {"float less", T::Float, M::Less, 0.5f, 0.4f, true},
        {"float less at", T::Float, M::Less, 0.5f, 0.5f, false},
        {"float equals whole", T::Float, M::Equals, 2, 2, true},
        {"bool false", T::Bool, M::IsFalse, 0, 0, true},
        {"bool false when set", T::Bool, M::IsFalse, 0, 1, false},
    };
    int n = 0;
    for (const ConditionCase& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = std::make_shared<AnimatorController>();
        // The parameter is declared with the row's type and set further down through the matching
        // setter. A mismatch would log a warning and break the zero count after the loop.
        if (k.type == T::Int) c->AddInt("p");
        if (k.type == T::Float) c->AddFloat("p");
        if (k.type == T::Bool) c->AddBool("p");
        c->AddState("A", Hold("spine", 0));
        c->AddState("B", Hold("spine", 10));
        c->AddTransition("A", "B").When("p", k.mode, k.threshold).Duration(0);
        Animator& a = MakeAnimator(c, "case" + std::to_string(n++));
        if (k.type == T::Int) a.SetInteger("p", static_cast<int>(k.value));
        if (k.type == T::Float) a.SetFloat("p", k.value);
        if (k.type == T::Bool) a.SetBool("p", k.value != 0);
        // One frame decides it: a condition that holds switches to B at once because the duration
        // is 0, and one that fails leaves A current.
        Frames(1);
        EXPECT_EQ(Current(a), k.fires ? "B" : "A");
    }
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(AnimatorTransitionTest, AnyStateTransitionInterruptsACrossFadeFromItsLastPose) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("isDead");
    c->AddState("Idle", Hold("spine", 0), 1);
    c->AddState("Walk", Hold("spine", 40), 1);
    c->AddState("Death", Hold("spine", 80), 1).loop = false;
    c->AddAnyStateTransition("Death").When("isDead", AnimatorConditionMode::IsTrue).Duration(0.25f);
    Animator& a = MakeAnimator(c);
    // A fade requested by a call moves on the very next step, so two frames cover 0.25 s of 0.5 s.
    // The fade started by a transition below spends its first step at weight 0.
    a.CrossFade("Walk", 0.5f);
    Frames(2);  // halfway: 20 degrees
    EXPECT_NEAR(BendOf(JointOf(a, "spine").LocalRotation()), 20.0f, 1e-3f);
    a.SetBool("isDead", true);
    Frames(1);  // the new fade starts from the 20 degrees it had reached
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_EQ(a.GetNextAnimatorStateInfo(0).name, "Death");
    EXPECT_NEAR(BendOf(JointOf(a, "spine").LocalRotation()), 20.0f, 1e-3f);
    // Halfway from the held 20 to Death's 80 is 20 + 0.5 * 60 = 50. Starting from Idle's 0 would
    // give 40, and from Walk's 40 would give 60. Although isDead stays true, the fade is not begun
    // again.
    Frames(1);
    EXPECT_NEAR(BendOf(JointOf(a, "spine").LocalRotation()), 50.0f, 1e-3f);
    Frames(1);
    EXPECT_EQ(Current(a), "Death");
    EXPECT_NEAR(BendOf(JointOf(a, "spine").LocalRotation()), 80.0f, 1e-3f);
}

}  // namespace
}  // namespace hc::test
