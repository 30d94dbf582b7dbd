/*
 * Checks how one scene replaces another: when a requested load happens, which request wins, what
 * outlives a load and how the time since a load is counted. The fixture registers scenes whose
 * objects write their steps into a shared trace. The tests request loads, run frames, and then
 * look at the trace, the active scene and the clock. A load waits for the start of the next frame,
 * so a frame has to run before the new objects can be looked up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFixture.h"
#include "TraceService.h"
#include "platform/core/Time.h"

namespace hc::test {
namespace {

using testing::ElementsAre;
using testing::Not;

class SceneTest : public EngineFixture {
  protected:
    void SetUp() override {
        // Build index 0 "Menu" with one object, 1 "GamePlay" with two.
        engine.RegisterScene(
            "Menu", [this](Engine& e) { e.CreateGameObject("menu").AddComponent<Probe>(trace, "menu"); });
        // The builder runs again for each load, so a second load gives new objects whose probes
        // write under the same labels.
        engine.RegisterScene("GamePlay", [this](Engine& e) {
            e.CreateGameObject("hud").AddComponent<Probe>(trace, "hud");
            e.CreateGameObject("player").AddComponent<Probe>(trace, "player");
        });
    }
    // The trace without the steps of `label`.
    Trace Without(const std::string& label) const {
        Trace out;
        for (const auto& entry : trace) {
            if (!entry.starts_with(label + ".")) out.push_back(entry);
        }
        return out;
    }
};

TEST_F(SceneTest, LoadRequestedDuringAFrameTakesEffectAtTheStartOfTheNext) {
    // Adds the entries without a label, such as "Input" and "Draw", to the trace; probes write
    // only labelled ones.
    engine.AddService<TraceService>(trace);
    engine.LoadScene("Menu");
    Frames(2, 0.02f);
    Probe& menu = *engine.Find("menu")->GetComponent<Probe>();
    // Due after 0.1 s, which is five frames of 0.02 s, but the scene is replaced after one. The
    // check at the end shows that the call went with its object.
    menu.Invoke(&Probe::Ping, 0.1f);  // still pending when the scene goes
    // The hook runs right after "menu.Update" is written, so "menu.requested" follows it directly.
    // Note doesn't run the hook, so there is no recursion.
    menu.hook = [&](Probe& self, std::string_view step) {
        if (step == "Update") {
            engine.LoadScene("GamePlay");
            self.Note("requested");
        }
    };
    // The asking frame runs to its end with the old scene.
    EXPECT_THAT(Frame(0.02f),
                ElementsAre("Input", "Start", "PhysicsCallbacks", "menu.FixedUpdate", "PhysicsSimulate",
                            "Contacts", "Update", "menu.Update", "menu.requested", "Completions",
                            "TimedCalls", "Sequences", "Animation", "LateUpdate", "menu.LateUpdate", "Draw",
                            "Gui", "menu.OnGUI", "AudioSubmit", "EndOfFrame", "Destruction", "Commit"));
    EXPECT_EQ(engine.ActiveScene().name, "Menu");
    menu.hook = nullptr;

    // Old scene destroyed, every new object created and enabled, then the hook, then starts.
    EXPECT_THAT(Frame(0.02f),
                ElementsAre("SceneLoad", "menu.OnDisable", "menu.OnDestroy", "hud.Awake", "hud.OnEnable",
                            "player.Awake", "player.OnEnable", "SceneLoad done", "Input", "Start",
                            "hud.Start", "player.Start", "PhysicsCallbacks", "hud.FixedUpdate",
                            "player.FixedUpdate", "PhysicsSimulate", "Contacts", "Update", "hud.Update",
                            "player.Update", "Completions", "TimedCalls", "Sequences", "Animation",
                            "LateUpdate", "hud.LateUpdate", "player.LateUpdate", "Draw", "Gui", "hud.OnGUI",
                            "player.OnGUI", "AudioSubmit", "EndOfFrame", "Destruction", "Commit"));
    EXPECT_EQ(engine.ActiveScene().name, "GamePlay");
    EXPECT_EQ(engine.ActiveScene().buildIndex, 1);
    EXPECT_EQ(engine.Find("menu"), nullptr);
    Frames(10);
    EXPECT_THAT(StepsOf(trace, "menu"), Not(testing::Contains("Ping")));
}

TEST_F(SceneTest, LastLoadRequestOfAFrameWins) {
    engine.LoadScene("Menu");
    Frames(1);
    // Taking the requests also empties the list: the next call returns only those made since.
    EXPECT_THAT(engine.TakeLoadRequests(), ElementsAre("Menu"));
    engine.LoadScene("GamePlay");
    engine.LoadScene("Nowhere");  // not in the build list: logged, ignored
    // Asks for the active scene, which is still Menu because the GamePlay request hasn't been
    // carried out. As the last request it wins, and it is listed under the name "Menu".
    engine.ReloadScene();
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Scene 'Nowhere' couldn't be loaded because it is not in the build list"));
    EXPECT_THAT(engine.TakeLoadRequests(), ElementsAre("GamePlay", "Menu"));
    // Drops the steps of the first load, so that the five entries checked below belong to the
    // reload.
    trace.clear();
    Frames(1);
    EXPECT_EQ(engine.ActiveScene().name, "Menu");
    EXPECT_EQ(engine.ActiveScene().buildIndex, 0);
    // Reloading builds the scene again from scratch.
    const auto steps = StepsOf(trace, "menu");
    // Must stop the test when there are too few steps, as the slice below would otherwise run past
    // the end.
    ASSERT_GE(steps.size(), 5u);
    EXPECT_THAT(Trace(steps.begin(), steps.begin() + 5),
                ElementsAre("OnDisable", "OnDestroy", "Awake", "OnEnable", "Start"));
    // Two probes here would mean that the old object was left behind or that GamePlay was built.
    EXPECT_EQ(engine.FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(SceneTest, KeptObjectsSurviveLoadsWithTheirSequences) {
    engine.LoadScene("Menu");
    Frames(1);
    Probe& keeper = Spawn("keeper");
    Probe& part = Spawn("part", &keeper.gameObject());
    // Only the top object is marked; part is already its child and later joins after this call,
    // and both must be kept with it.
    engine.DontDestroyOnLoad(keeper.gameObject());
    Probe& later = Spawn("later", &keeper.gameObject());  // joins the kept tree afterwards
    keeper.StartCoroutine(EveryFrame(keeper, "tick"));
    // Falls due after the load: one frame runs before it and 30 after, about 0.517 s at 60 frames
    // per second.
    keeper.Invoke(&Probe::Ping, 0.5f);
    Frames(1);
    // The kept objects have already written Awake, OnEnable and Start. Clearing the trace makes a
    // repeat of them after the load visible.
    trace.clear();

    engine.LoadScene("GamePlay");
    Frames(30);
    EXPECT_EQ(engine.Find("menu"), nullptr);
    ASSERT_EQ(engine.Find("keeper"), &keeper.gameObject());
    EXPECT_EQ(engine.Find("part"), &part.gameObject());
    EXPECT_EQ(engine.Find("later"), &later.gameObject());
    EXPECT_EQ(later.transform().Parent(), &keeper.transform());
    for (const char* label : {"keeper", "part", "later"}) {
        const auto steps = StepsOf(trace, label);
        for (const char* once : {"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}) {
            EXPECT_THAT(steps, Not(testing::Contains(once))) << label;
        }
        // One Update for each of the 30 frames, the loading frame included, so the load neither
        // skips nor doubles a step.
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "Update"), 30) << label;
    }
    const auto keeperSteps = StepsOf(trace, "keeper");
    EXPECT_EQ(std::count(keeperSteps.begin(), keeperSteps.end(), "tick"), 30);
    EXPECT_EQ(std::count(keeperSteps.begin(), keeperSteps.end(), "Ping"), 1);
}

TEST_F(SceneTest, TimeSinceLevelLoadRestartsWithEachLoad) {
    engine.LoadScene("Menu");
    Frames(30);
    const float beforeLoad = Time::timeSinceLevelLoad();
    EXPECT_GT(beforeLoad, 28 * kFrame);
    // A negative value means no Update has been seen yet. It limits the hook to the first one, and
    // fails the check below if none came.
    float atFirstUpdate = -1;
    engine.RegisterScene("Garage", [&](Engine& e) {
        e.CreateGameObject("g").AddComponent<Probe>(trace, "g").hook = [&](Probe&, std::string_view step) {
            if (step == "Update" && atFirstUpdate < 0) atFirstUpdate = Time::timeSinceLevelLoad();
        };
    });
    engine.LoadScene("Garage");
    Frames(1);
    EXPECT_GE(atFirstUpdate, 0);
    // At most one frame may have passed at the first Update, where a clock that carried on would
    // show about 30.
    EXPECT_LE(atFirstUpdate, kFrame + 1e-6f);
    const float first = Time::timeSinceLevelLoad();
    // Brings the total to 30 + 1 + 12 = 43 frames, the figure the game time is compared with
    // below.
    Frames(12);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), first + 12 * kFrame, 1e-5);
    // Game time since start goes on.
    EXPECT_NEAR(Time::time(), 43 * kFrame, 1e-5);
}

}  // namespace
}  // namespace hc::test
