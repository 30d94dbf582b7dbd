/*
 * Pins down deferred destruction: a destroyed object or component can be read until its frame
 * ends, gets OnDisable and OnDestroy at the end of that frame, and leaves its Refs reading null.
 * The tests spawn probes that write their steps into the fixture's trace, ask the engine to
 * destroy something from a hook or between two frames, and compare the trace and the object count.
 * Requests are carried out when a frame runs, so each check of a removal follows a call to Frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

namespace hc::test {
namespace {

using testing::ElementsAre;

class DestroyTest : public EngineFixture {};

TEST_F(DestroyTest, TargetStaysReadableUntilTheEndOfTheFrameThenHandlesReadNull) {
    Probe& killer = Spawn("killer");
    Probe& victim = Spawn("victim");
    victim.gameObject().tag = "Enemy";
    Ref<GameObject> object = &victim.gameObject();
    Ref<Probe> component = &victim;
    Ref<Transform> pose = &victim.transform();
    Ref<Component> asBase = component;
    bool readableLate = false;
    killer.hook = [&](Probe& self, std::string_view step) {
        if (step == "Update" && Time::frameCount() == 2) {
            engine.Destroy(*object);
            self.Note("went on");  // destroying never aborts the running callback
        }
        if (step == "LateUpdate" && Time::frameCount() == 2) {
            readableLate =
                object && component && pose && object->name == "victim" && object->CompareTag("Enemy");
        }
    };
    Frames(2);
    EXPECT_TRUE(readableLate);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(pose);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_EQ(engine.ObjectCount(), 1u);
    EXPECT_THAT(StepsOf(trace, "killer"), testing::Contains("went on"));
    // Frame 1 gathers 1/60 s, short of the 0.02 s fixed step, so FixedUpdate first appears in
    // frame 2 (0.033 s). The killer was created first and its Update runs first, which is why the
    // victim has no second Update, LateUpdate or OnGUI.
    EXPECT_THAT(StepsOf(trace, "victim"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate",
                                                      "OnGUI", "FixedUpdate", "OnDisable", "OnDestroy"));
}

TEST_F(DestroyTest, DestroyingAnObjectDestroysItsChildren) {
    Probe& root = Spawn("root");
    Probe& child = Spawn("child", &root.gameObject());
    Probe& grandchild = Spawn("grandchild", &child.gameObject());
    Probe& bystander = Spawn("bystander");
    // Refs are taken now because the Probe references above dangle once a frame has removed their
    // objects.
    Ref<GameObject> refs[] = {&root.gameObject(), &child.gameObject(), &grandchild.gameObject()};
    // Gets the Start steps out of the way and uses up exactly one fixed step, so no remainder is
    // left that the 0.01 s below could top up to 0.02.
    Frames(1, 0.02f);
    trace.clear();
    engine.Destroy(root.gameObject());
    EXPECT_TRUE(grandchild.gameObject().IsDestroying());
    Frames(1, 0.01f);  // no physics step in this frame
    for (const auto& r : refs) EXPECT_FALSE(r);
    EXPECT_THAT(trace, ElementsAre("bystander.Update", "bystander.LateUpdate", "bystander.OnGUI",
                                   "root.OnDisable", "root.OnDestroy", "child.OnDisable", "child.OnDestroy",
                                   "grandchild.OnDisable", "grandchild.OnDestroy"));
    EXPECT_EQ(engine.ObjectCount(), 1u);
    EXPECT_EQ(bystander.transform().ChildCount(), 0);
}

TEST_F(DestroyTest, DestroyingAComponentKeepsItsObject) {
    Probe& p = Spawn("p");
    Probe& other = p.gameObject().AddComponent<Probe>(trace, "other");
    Ref<Probe> ref = &p;
    engine.Destroy(p);
    EXPECT_EQ(p.gameObject().GetComponent<Probe>(), &other);  // a destroyed component is no longer found
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(other.gameObject().Components().size(), 1u);
    EXPECT_TRUE(other.gameObject().ActiveInHierarchy());
    // Destroyed before its first frame: no Start is due any more, but OnDisable still pairs with
    // the OnEnable that ran.
    EXPECT_THAT(StepsOf(trace, "p"), ElementsAre("Awake", "OnEnable", "OnDisable", "OnDestroy"));
}

TEST_F(DestroyTest, DelayedDestroyCountsScaledTimeAndOutlivesItsRequester) {
    Probe& requester = Spawn("requester");
    Probe& bullet = Spawn("bullet");
    Ref<GameObject> ref = &bullet.gameObject();
    Frames(1);
    // 0.5 s is 30 frames of 1/60 s: 10 at first, none of the 100 paused ones, then 19 and 1. The
    // requester goes at once, so the wait must not hang on it.
    engine.Destroy(bullet.gameObject(), 0.5f);
    engine.Destroy(requester);
    Frames(10);
    Time::setTimeScale(0);
    Frames(100);  // paused: the delay stands still
    EXPECT_TRUE(ref);
    Time::setTimeScale(1);
    Frames(19);
    EXPECT_TRUE(ref);
    trace.clear();
    Frames(1);  // 30 frames of game time after the request
    EXPECT_FALSE(ref);
    // This is the 31st unpaused frame: 31/60 = 0.517 s still makes 25 fixed steps, as 30/60 did,
    // so no FixedUpdate is listed.
    EXPECT_THAT(StepsOf(trace, "bullet"),
                ElementsAre("Update", "LateUpdate", "OnGUI", "OnDisable", "OnDestroy"));
}

TEST_F(DestroyTest, WavesOfDestructionLeaveTheRestInCreationOrder) {
    // Enough waves that most of the crowd goes, so the engine's lists close over what left.
    std::vector<GameObject*> crowd;
    // The expected survivors in creation order, which std::erase keeps. It counts probes while
    // `objects` counts GameObjects, so they part at the second wave: 12 labels, 13 objects.
    std::vector<std::string> alive;
    size_t objects = 0;
    auto spawn = [&](const std::string& label) {
        crowd.push_back(&Spawn(label).gameObject());
        alive.push_back(label);
        ++objects;
    };
    for (int i = 0; i < 16; ++i) spawn("p" + std::to_string(i));
    GameObject* keeper = crowd[8];
    auto destroy = [&](std::initializer_list<int> which) {
        for (int i : which) {
            // Entries stay in `crowd` after their objects are gone, so an index keeps its meaning
            // but may be destroyed just once.
            GameObject& o = *crowd[static_cast<size_t>(i)];
            std::erase(alive, o.name.str());
            if (&o == keeper) {
                engine.Destroy(*o.GetComponent<Probe>());
            } else {
                engine.Destroy(o);
                --objects;
            }
        }
    };
    const struct {
        const char* wave;
        std::function<void()> apply;
    } waves[] = {
        {"a few objects", [&] { destroy({1, 4, 6}); }},
        {"a component, its object stays", [&] { destroy({8}); }},
        {"past half of them", [&] { destroy({0, 2, 3, 5, 7, 9, 10}); }},
        {"a newcomer", [&] { spawn("n0"); }},
        {"the oldest left and the newest", [&] { destroy({11, 16}); }},
    };
    for (const auto& w : waves) {
        w.apply();
        Frames(1);
        // Whatever remainder r below 0.02 the last frame left, r + 0.02 is under 0.04: exactly one
        // FixedUpdate for a probe.
        const Trace frame = Frame(0.02f);  // with a physics step
        std::vector<std::string> updated, fixed, found;
        for (const std::string& entry : frame) {
            const std::string label = entry.substr(0, entry.find('.'));
            if (entry.ends_with(".Update")) updated.push_back(label);
            if (entry.ends_with(".FixedUpdate")) fixed.push_back(label);
        }
        for (Probe* p : engine.FindObjectsOfType<Probe>()) found.push_back(p->Label());
        EXPECT_EQ(updated, alive) << w.wave;
        EXPECT_EQ(fixed, alive) << w.wave;
        EXPECT_EQ(found, alive) << w.wave;
        EXPECT_EQ(engine.ObjectCount(), objects) << w.wave;
    }
    EXPECT_EQ(GameObject::Find("p8"), keeper);
    EXPECT_EQ(GameObject::Find("p9"), nullptr);
}

}  // namespace
}  // namespace hc::test
