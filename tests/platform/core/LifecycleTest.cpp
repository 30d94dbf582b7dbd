/*
 * Checks which callbacks a component gets as it is created, switched on and off, fails or is torn
 * down, and in what order. Awake and, if it is enabled, OnEnable run inside the call that brings a
 * component to life on an active object, Start waits for its turn in a frame, and OnDisable runs
 * inside the call that switches it off. The tests attach hooks to probes, change state in them or
 * between frames, and compare the trace. Where a frame has to hold exactly one FixedUpdate, it is
 * run with 0.02 s, the length of a fixed step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Time.h"

namespace hc::test {
namespace {

using testing::ElementsAre;

class LifecycleTest : public EngineFixture {};

TEST(ActivationTest, BringingAComponentToLifeInsideACallbackRunsItsCreationStepsAtOnce) {
    // Each way runs the creation and enable steps inside the call, and the start step later in
    // the same frame, after the current callback and before the first per-frame step.
    const struct {
        const char* name;
        std::function<void(Engine&, Trace&, GameObject& hidden)> bringUp;
    } ways[] = {
        {"switch on", [](Engine&, Trace&, GameObject& hidden) { hidden.SetActive(true); }},
        {"instantiate",
         [](Engine& e, Trace& t, GameObject&) {
             // Building the template writes nothing into the trace; the single x.Awake expected
             // below comes from Instantiate.
             auto prefab = MakeTemplate("x", [&t](Engine& b) -> GameObject& {
                 GameObject& o = b.CreateGameObject("x");
                 o.AddComponent<Probe>(t, "x");
                 return o;
             });
             e.Instantiate(*prefab);
         }},
        {"add component",
         [](Engine& e, Trace& t, GameObject&) { e.CreateGameObject("x").AddComponent<Probe>(t, "x"); }},
    };
    for (const auto& way : ways) {
        Trace trace;
        Engine engine;
        Probe& host = engine.CreateGameObject("host").AddComponent<Probe>(trace, "host");
        GameObject& hidden = engine.CreateGameObject("hidden");
        hidden.SetActive(false);
        // Being on an inactive object, this probe has its Awake still ahead when the hook switches
        // the object on.
        if (std::string_view(way.name) == "switch on") hidden.AddComponent<Probe>(trace, "x");
        host.hook = [&](Probe& self, std::string_view step) {
            if (step == "Update" && Time::frameCount() == 1) {
                way.bringUp(engine, trace, hidden);
                self.Note("returned");
            }
        };
        trace.clear();
        engine.RunFrame(0.02f);
        // Cuts the frame off before the first host.OnGUI. x is born during the Update phase and
        // gets no Update in frame 1 although its Start runs there; LateUpdate and OnGUI do follow
        // in that frame.
        const Trace frame1(trace.begin(), std::find(trace.begin(), trace.end(), "host.OnGUI"));
        EXPECT_THAT(frame1,
                    ElementsAre("host.Start", "host.FixedUpdate", "host.Update", "x.Awake", "x.OnEnable",
                                "host.returned", "x.Start", "host.LateUpdate", "x.LateUpdate"))
            << way.name;
        engine.RunFrame(0.02f);
        EXPECT_THAT(StepsOf(trace, "x"), ElementsAre("Awake", "OnEnable", "Start", "LateUpdate", "OnGUI",
                                                     "FixedUpdate", "Update", "LateUpdate", "OnGUI"))
            << way.name;
    }
}

TEST_F(LifecycleTest, ObjectThatSwitchesItselfOffInAwakeFinishesAwakeAndWaits) {
    // A slot switches its own object off in its creation step; a second component on the same
    // object waits with it. Both as a fresh copy and as an object switched on later.
    auto build = [this](Engine& e, Transform* parent) -> GameObject& {
        GameObject& o = e.CreateGameObject("slot", parent);
        // The hook is set after AddComponent returns, too late for an Awake that runs inside it.
        // So `build` is used in a template or under an inactive parent, where Awake is held back
        // until the hook is in place.
        o.AddComponent<Probe>(trace, "slot").hook = [](Probe& self, std::string_view step) {
            if (step == "Awake" && self.gameObject().ActiveSelf()) {
                self.gameObject().SetActive(false);
                self.Note("finished Awake");
            }
        };
        // Comes after the slot's probe, so its turn for Awake arrives when the object is already
        // off.
        o.AddComponent<Probe>(trace, "extra");
        return o;
    };
    auto prefab = MakeTemplate("slot", [&](Engine& e) -> GameObject& { return build(e, nullptr); });
    for (bool copy : {true, false}) {
        trace.clear();
        GameObject* slot = nullptr;
        if (copy) {
            slot = &engine.Instantiate(*prefab);
        } else {
            GameObject& parent = engine.CreateGameObject("panel");
            parent.SetActive(false);
            slot = &build(engine, &parent.transform());
            parent.SetActive(true);
        }
        EXPECT_FALSE(slot->ActiveSelf());
        Frames(3);
        // Awake runs to its end, but the object is off by then, so OnEnable and Start do not
        // follow in three frames.
        EXPECT_THAT(StepsOf(trace, "slot"), ElementsAre("Awake", "finished Awake")) << copy;
        EXPECT_THAT(StepsOf(trace, "extra"), testing::IsEmpty()) << copy;

        trace.clear();
        slot->SetActive(true);
        // Awake is not repeated: the slot goes on with OnEnable, while extra, whose Awake was held
        // back, gets both steps.
        EXPECT_THAT(trace, ElementsAre("slot.OnEnable", "extra.Awake", "extra.OnEnable")) << copy;
        Frames(1, 0.02f);
        EXPECT_THAT(StepsOf(trace, "slot"),
                    ElementsAre("OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnGUI"))
            << copy;
        // The root is the slot itself for a copy and the panel otherwise, so both cases leave the
        // engine empty for the next round.
        engine.Destroy(slot->transform().Root().gameObject());
        Frames(1);
    }
}

TEST_F(LifecycleTest, CreationStepsOfABuildSeeEveryObjectOfThatBuild) {
    // A template or scene is complete before its first creation step runs: the root finds its
    // children and objects made after it (a camera rig finding the player by tag).
    Probe* gun = nullptr;
    GameObject* player = nullptr;
    Probe* foundGun = nullptr;
    GameObject* foundPlayer = nullptr;
    auto prefab = MakeTemplate("rig", [&](Engine& e) -> GameObject& {
        GameObject& root = e.CreateGameObject("rig");
        root.AddComponent<Probe>(trace, "camera").hook = [&](Probe& self, std::string_view step) {
            if (step != "Awake") return;
            // The search covers the camera's own object too, so the probe itself is left out.
            for (Probe* p : self.gameObject().GetComponentsInChildren<Probe>()) {
                if (p != &self) foundGun = p;
            }
            foundPlayer = GameObject::FindWithTag("Player");
        };
        gun = &e.CreateGameObject("gun", &root.transform()).AddComponent<Probe>(trace, "gun");
        player = &e.CreateGameObject("player");
        player->tag = "Player";
        return root;
    });
    engine.Instantiate(*prefab);
    // `gun` and `player` hold what the latest run of the build function made, and the hook must
    // have found these very objects.
    EXPECT_EQ(foundGun, gun);
    EXPECT_EQ(foundPlayer, player);
    // A component gets Awake and OnEnable together, before the next one's Awake.
    EXPECT_THAT(trace, ElementsAre("camera.Awake", "camera.OnEnable", "gun.Awake", "gun.OnEnable"));
}

TEST_F(LifecycleTest, DisabledComponentWaitsForItsEnableStepAndStart) {
    GameObject& o = engine.CreateGameObject("o");
    // On an active object OnEnable would run inside AddComponent, before SetEnabled(false) could
    // prevent it.
    o.SetActive(false);
    Probe& p = o.AddComponent<Probe>(trace, "p");
    p.SetEnabled(false);
    o.SetActive(true);
    Frames(2);
    // Created on an active object, but disabled: no enable, start or per-frame step.
    EXPECT_THAT(StepsOf(trace, "p"), ElementsAre("Awake"));
    EXPECT_FALSE(p.IsActiveAndEnabled());

    trace.clear();
    p.SetEnabled(true);
    Frames(1, 0.02f);
    p.SetEnabled(false);
    Frames(1, 0.02f);
    EXPECT_THAT(StepsOf(trace, "p"), ElementsAre("OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate",
                                                 "OnGUI", "OnDisable"));
}

TEST_F(LifecycleTest, ComponentsSwitchedOffBeforeTheirStartLeaveTheStartQueue) {
    // Switched off, deactivated or destroyed before their first frame: nothing stays queued, and
    // each one switched on again later starts once, in the frame it came back.
    enum class Off { Disable, Deactivate, Destroy };
    struct Waiting {
        Probe* probe;
        Off off;
    };
    std::vector<Waiting> waiting;
    for (int i = 0; i < 30; ++i) {
        // The remainder of i / 3 picks the enumerators by their values 0, 1 and 2, ten probes for
        // each.
        const Off off = static_cast<Off>(i % 3);
        Probe& p = Spawn("w" + std::to_string(i));
        if (off == Off::Disable) p.SetEnabled(false);
        if (off == Off::Deactivate) p.gameObject().SetActive(false);
        // The frames below remove this object, so its probe pointer in `waiting` is not to be used
        // afterwards; both later loops pass it by.
        if (off == Off::Destroy) engine.Destroy(p.gameObject());
        waiting.push_back({&p, off});
    }
    Frames(3);
    EXPECT_EQ(engine.QueuedStartCount(), 0u);

    // Back on: one disabled then enabled again in the same frame before its turn starts once too.
    trace.clear();
    for (const Waiting& w : waiting) {
        if (w.off == Off::Disable) w.probe->SetEnabled(true);
        if (w.off == Off::Deactivate) w.probe->gameObject().SetActive(true);
    }
    // Index 0 has 0 % 3 = 0, a disabled probe just switched on and queued; going off and on again
    // must not make it start twice.
    waiting[0].probe->SetEnabled(false);
    waiting[0].probe->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(engine.QueuedStartCount(), 0u);
    for (const Waiting& w : waiting) {
        if (w.off == Off::Destroy) continue;
        const Trace steps = StepsOf(trace, w.probe->Label());
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "Start"), 1) << w.probe->Label();
    }
}

TEST_F(LifecycleTest, DeactivatingAParentSwitchesOffItsSubtree) {
    Probe& parent = Spawn("parent");
    Probe& child = Spawn("child", &parent.gameObject());
    Frames(1);
    trace.clear();

    parent.gameObject().SetActive(false);
    EXPECT_TRUE(child.gameObject().ActiveSelf());
    EXPECT_FALSE(child.gameObject().ActiveInHierarchy());
    // Both steps run inside SetActive, parent first, and the two frames after it add nothing.
    EXPECT_THAT(trace, ElementsAre("parent.OnDisable", "child.OnDisable"));
    Frames(2);
    EXPECT_THAT(trace, ElementsAre("parent.OnDisable", "child.OnDisable"));

    trace.clear();
    parent.gameObject().SetActive(true);
    EXPECT_THAT(trace, ElementsAre("parent.OnEnable", "child.OnEnable"));
    // Re-enabling does not start or create again.
    Frames(1, 0.02f);
    EXPECT_THAT(StepsOf(trace, "child"),
                ElementsAre("OnEnable", "FixedUpdate", "Update", "LateUpdate", "OnGUI"));
}

TEST_F(LifecycleTest, FailureEscapingACallbackIsLoggedAndEndsOnlyThatCallback) {
    Probe& thrower = Spawn("thrower");
    Spawn("other");
    // The probe writes a step before its hook runs, so a step that throws still stands in the
    // trace. Ping is queued once, in Start, with no delay, and throws in frame 1 after Update.
    thrower.hook = [](Probe& self, std::string_view step) {
        if (step == "Update") throw std::runtime_error("bad way name");
        if (step == "Ping") throw std::runtime_error("bad timed call");
        if (step == "Start") self.Invoke(&Probe::Ping, 0);
    };
    Frames(2);
    EXPECT_THAT(StepsOf(trace, "thrower"),
                ElementsAre("Awake", "OnEnable", "Start", "Update", "Ping", "LateUpdate", "OnGUI",
                            "FixedUpdate", "Update", "LateUpdate", "OnGUI"));
    EXPECT_THAT(StepsOf(trace, "other"),
                ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnGUI", "FixedUpdate",
                            "Update", "LateUpdate", "OnGUI"));
    // Frame 1 logs Update and then Ping, frame 2 logs Update again.
    EXPECT_THAT(log.Entries(), ElementsAre(LogEntry{LogLevel::Error, "bad way name"},
                                           LogEntry{LogLevel::Error, "bad timed call"},
                                           LogEntry{LogLevel::Error, "bad way name"}));
}

class FocusListener : public Component {
  public:
    void OnApplicationFocus(bool focused) override { seen.push_back(focused); }
    // One entry per call, so a doubled or dropped notice would show.
    std::vector<bool> seen;
};

TEST_F(LifecycleTest, FocusChangesReachEveryListener) {
    auto& a = engine.CreateGameObject("a").AddComponent<FocusListener>();
    auto& b = engine.CreateGameObject("b").AddComponent<FocusListener>();
    Frames(1);
    engine.SetFocus(false);
    engine.SetFocus(true);
    EXPECT_THAT(a.seen, ElementsAre(false, true));
    EXPECT_THAT(b.seen, ElementsAre(false, true));
}

TEST(TeardownTest, EngineTeardownRunsDestroyedSteps) {
    Trace trace;
    {
        // The inner block ends the engine while the trace lives on, so the steps of teardown can
        // be written and read afterwards.
        Engine engine;
        engine.CreateGameObject("a").AddComponent<Probe>(trace, "a");
        engine.RunFrame(kFrame);
        trace.clear();
    }
    EXPECT_THAT(trace, ElementsAre("a.OnDisable", "a.OnDestroy"));
}

}  // namespace
}  // namespace hc::test
