#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimRig.h"

namespace hc::test {
namespace {

class AnimationServiceTest : public AnimFixture {};

// Notes its per-frame steps and, late, the bend the animation left on a joint.
struct StepProbe : Component {
    StepProbe(std::vector<std::string>& out, Transform& j) : trace(&out), joint(&j) {}
    std::vector<std::string>* trace;
    Transform* joint;
    void Update() override { trace->push_back("Update"); }
    void LateUpdate() override {
        trace->push_back("LateUpdate " + std::to_string(std::lround(BendOf(joint->LocalRotation()))));
    }
};

TEST_F(AnimationServiceTest, StepsInCreationOrderAfterUpdateAndPosesBeforeLateUpdate) {
    std::vector<std::string> trace;
    auto c = std::make_shared<AnimatorController>();
    // One pass per frame, with an event at each pass's start.
    c->AddState("Run", Bend("spine", [](float) { return 35.0f; }), kDt).AddEvent(0, "tick");
    Animator& first = MakeAnimator(c, "first");
    Animator& second = MakeAnimator(c, "second");
    first.BindEvent("tick", [&] { trace.push_back("first"); });
    second.BindEvent("tick", [&] { trace.push_back("second"); });
    engine.CreateGameObject("probe").AddComponent<StepProbe>(trace, JointOf(second, "spine"));

    // Switching off and on again does not move an animator behind later ones.
    first.SetEnabled(false);
    first.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"Update", "first", "second", "LateUpdate 35"}));
    EXPECT_EQ(service.RegisteredCount(), 2u);

    second.gameObject().SetActive(false);
    EXPECT_EQ(service.RegisteredCount(), 1u);
    engine.Destroy(first.gameObject());
    Frames(1);
    EXPECT_EQ(service.RegisteredCount(), 0u);
}

TEST_F(AnimationServiceTest, HandlerSwitchingAnimatorsOffAndOnMidStepIsSafe) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Run", Hold("spine", 10), kDt).AddEvent(0, "tick");
    Animator& first = MakeAnimator(c, "first");
    Animator& second = MakeAnimator(c, "second");
    int firstTicks = 0, secondTicks = 0;
    first.BindEvent("tick", [&] {
        ++firstTicks;
        if (firstTicks == 1) second.SetEnabled(false);  // before its turn in this frame
        if (firstTicks == 2) second.SetEnabled(true);   // joins from the next frame on
        if (firstTicks == 3) first.SetEnabled(false);   // switches itself off after its own step
    });
    second.BindEvent("tick", [&] { ++secondTicks; });
    Frames(5);
    EXPECT_EQ(firstTicks, 3);
    EXPECT_EQ(secondTicks, 3) << "frames 3, 4 and 5";
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace hc::test
