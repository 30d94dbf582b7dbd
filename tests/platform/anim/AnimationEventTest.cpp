#include <gtest/gtest.h>

#include <vector>

#include "AnimRig.h"
#include "platform/core/Time.h"

namespace hc::test {
namespace {

class AnimationEventTest : public AnimFixture {};

struct Listener : Component {
    explicit Listener(std::vector<std::uint64_t>& frames) : calls(&frames) {}
    std::vector<std::uint64_t>* calls;  // outlives the listener
    void PunchStop() { calls->push_back(Time::frameCount()); }
};

TEST_F(AnimationEventTest, EventFiresOncePerPassAtItsTime) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Walk", Hold("spine", 0), 1).AddEvent(0.3f, "footstep").AddEvent(0, "start");
    c->AddState("Kick", Hold("spine", 0), 1).AddEvent(0.5f, "KickStop").loop = false;
    Animator& a = MakeAnimator(c);
    std::vector<std::uint64_t> steps, starts, kicks;
    a.BindEvent("footstep", [&] { steps.push_back(Time::frameCount()); });
    a.BindEvent("start", [&] { starts.push_back(Time::frameCount()); });
    a.BindEvent("KickStop", [&] { kicks.push_back(Time::frameCount()); });

    Frames(20);  // 2.5 loops of 8 frames
    // 0.3 is passed on the steps ending at 0.375, 1.375 and 2.375.
    EXPECT_EQ(steps, (std::vector<std::uint64_t>{3, 11, 19}));
    // 0 at entry and at every loop start.
    EXPECT_EQ(starts, (std::vector<std::uint64_t>{1, 9, 17}));

    a.Play("Kick", 0, 0.0f);
    Frames(20);
    EXPECT_EQ(kicks, (std::vector<std::uint64_t>{25})) << "once, though its time runs on past 1";
    a.Play(0, 0, 0.0f);  // a second pass
    Frames(5);
    EXPECT_EQ(kicks.size(), 2u);
}

TEST_F(AnimationEventTest, BoundHandlerIsSkippedOnceItsTargetIsDestroyed) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Punch", Hold("spine", 0), 0.5f).AddEvent(0.5f, "PunchStop");
    Animator& a = MakeAnimator(c);
    std::vector<std::uint64_t> own, remote;
    Listener& listener = a.gameObject().AddComponent<Listener>(own);
    GameObject& other = engine.CreateGameObject("fight controller");
    a.BindEvent("PunchStop", Ref<Listener>(listener), &Listener::PunchStop);
    a.BindEvent("PunchStop", Ref<Listener>(other.AddComponent<Listener>(remote)), &Listener::PunchStop);

    Frames(4);  // 0.5 of each pass is crossed on frames 3, 7, 11, ...
    EXPECT_EQ(own, (std::vector<std::uint64_t>{3}));
    EXPECT_EQ(remote, (std::vector<std::uint64_t>{3}));

    engine.Destroy(listener);
    Frames(2);  // removed at the end of frame 5
    engine.Destroy(other);
    Frames(1);  // frame 7 passes the event while `other` is being destroyed
    Frames(8);  // and frames 11 and 15 after both are gone
    EXPECT_EQ(own.size(), 1u);
    EXPECT_EQ(remote.size(), 1u);
    EXPECT_EQ(a.gameObject().GetComponent<Listener>(), nullptr);
    EXPECT_EQ(engine.Find("fight controller"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace hc::test
