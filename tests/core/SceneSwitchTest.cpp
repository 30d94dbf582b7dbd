// The way from the splash through the intro to play: frame-timed bars, the first-run skip rule
// and quitting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameCoreFixture.h"
#include "core/ApplicationManager.h"
#include "core/Data.h"
#include "core/LevelLoader.h"
#include "core/SceneSwitch_TQX.h"
#include "core/SkipButtonControl.h"
#include "platform/anim/Timeline.h"
#include "platform/ui/UIImage.h"

namespace hc::testing {

// Shared helpers for scenes that fill a bar and then ask for the next scene. `Open` queues a
// scene, `RegisterScene` gives it a bar, and `FramesUntilLoad` steps frames until a load is
// requested.
class SceneFlowTest : public GameCoreFixture {
  protected:
    // Frames until a scene load is asked for (counting the current frame as 1), and its name.
    std::pair<int, std::string> FramesUntilLoad(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.RunFrame(1.0f / 60);
            // Taking the requests also empties the queue, so a later call does not see the same
            // load again.
            std::vector<std::string> loads = engine.TakeLoadRequests();
            if (!loads.empty()) return {frame, loads.back()};
            // Sampled after the return above, so the frame that asks for the load does not count
            // towards the highest fill.
            if (bar) maxFill = std::max(maxFill, bar->fillAmount());
        }
        // Reached when no load came within `limit` frames; -1 cannot be mistaken for a frame
        // number.
        return {-1, ""};
    }
    // A scene of one object with a bar, built by `fill`.
    template <class F>
    void RegisterScene(const std::string& name, F fill) {
        // `fill` is copied into the builder, but test lambdas capture their locals by reference,
        // so the scene must be built while the test body is still running.
        engine.RegisterScene(name, [this, fill](Engine& e) {
            GameObject& object = e.CreateGameObject("Bar");
            // Added before `fill` runs, because the builders fetch the image with `GetComponent`.
            // A reload points `bar` at the new scene's image.
            bar = &object.AddComponent<UIImage>();
            fill(e, object);
        });
    }

    // Loads `name` in the next frame, forgetting the request itself.
    void Open(const std::string& name) {
        engine.LoadScene(name);
        // Empties the request list without cancelling the load, so that `FramesUntilLoad` does not
        // return at once with the scene just opened.
        engine.TakeLoadRequests();
    }

    UIImage* bar = nullptr;
    float maxFill = 0;
};

TEST_F(SceneFlowTest, SplashFillsByFramesAndOpensTheMenuOnItsTwoHundredAndFirstFrame) {
    RegisterScene("Splash", [](Engine&, GameObject& object) {
        object.AddComponent<SceneSwitch_TQX>().FillBar = object.GetComponent<UIImage>();
    });
    engine.RegisterScene("Menu", [](Engine&) {});
    Open("Splash");
    const auto [frame, scene] = FramesUntilLoad(400);
    // The count includes the frame that builds the scene, as `Open` merely queues it.
    EXPECT_EQ(frame, 201);
    EXPECT_EQ(scene, "Menu");
    EXPECT_LT(maxFill, 1.0f);
    EXPECT_GT(maxFill, 0.99f);
    EXPECT_EQ(engine.targetFrameRate, 60);
}

TEST_F(SceneFlowTest, IntroLoaderHoldsTheIntroAndStartsPlayAfterItsBar) {
    Timeline* timeline = nullptr;
    LevelLoader* loader = nullptr;
    GameObject* panel = nullptr;
    GameObject* skip = nullptr;
    RegisterScene("Intro", [&](Engine& e, GameObject& object) {
        timeline = &e.CreateGameObject("Timeline").AddComponent<Timeline>();
        panel = &e.CreateGameObject("Loading");
        panel->SetActive(false);
        skip = &e.CreateGameObject("Skip");
        loader = &object.AddComponent<LevelLoader>();
        loader->loagingBar = object.GetComponent<UIImage>();
        loader->loadingPannel = *panel;
        loader->SkipButton = *skip;
        loader->timeline = *timeline;
    });
    engine.RegisterScene("GamePlay", [](Engine&) {});
    Open("Intro");
    // Builds the scene and fills in the four pointers above, which are null until this frame has
    // run.
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(timeline->IsPaused());

    loader->LoadScene();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(skip->ActiveSelf());
    // Pressing the button does not yet mark the first run as done; the flag is set by the time the
    // load is requested.
    EXPECT_EQ(Data::Instance().GetFirestTimeRun(), 0);
    // The sequence took its first step when it began, in the frame that is already over.
    const auto [frame, scene] = FramesUntilLoad(400);
    // One less than the splash's 201, because here the first step was taken inside `LoadScene()`,
    // before counting began.
    EXPECT_EQ(frame, 200);
    EXPECT_EQ(scene, "GamePlay");
    EXPECT_EQ(Data::Instance().GetFirestTimeRun(), 1);
}

// Opens the intro twice, first with the first-run flag unset and then with it set, and presses
// skip on the second visit.
TEST_F(SceneFlowTest, SkipIsOfferedOnlyAfterTheFirstRunAndLoadsPlayOnTheEightyFirstFrame) {
    SkipButtonControl* control = nullptr;
    GameObject* button = nullptr;
    GameObject* panel = nullptr;
    Timeline* timeline = nullptr;
    RegisterScene("Intro", [&](Engine& e, GameObject& object) {
        timeline = &e.CreateGameObject("Timeline").AddComponent<Timeline>();
        button = &e.CreateGameObject("Skip");
        panel = &e.CreateGameObject("Loading");
        panel->SetActive(false);
        control = &object.AddComponent<SkipButtonControl>();
        control->skipButton = *button;
        control->loagingBar = object.GetComponent<UIImage>();
        control->loadingPannel = *panel;
        control->timeline = *timeline;
        object.GetComponent<UIImage>()->SetFillAmount(0);
    });
    engine.RegisterScene("GamePlay", [](Engine&) {});
    Open("Intro");
    engine.RunFrame(1.0f / 60);
    EXPECT_FALSE(button->ActiveSelf()) << "a fresh install cannot skip";

    Data::Instance().SetFirstTimeRun(1);
    // Rebuilding the scene reassigns the captured pointers, so from the next frame `button`,
    // `control` and the others refer to the new objects and not to those of the first visit.
    Open("Intro");
    engine.RunFrame(1.0f / 60);
    ASSERT_TRUE(button->ActiveSelf());
    EXPECT_TRUE(timeline->IsPlaying());

    // Pressed before the frame's own steps, as a click is.
    engine.beforeInput = [&] {
        if (engine.time().frameCount == 10) control->LoadScene();
    };
    while (engine.time().frameCount < 9) engine.RunFrame(1.0f / 60);
    const auto [frame, scene] = FramesUntilLoad(200);
    EXPECT_EQ(frame, 81);
    EXPECT_EQ(scene, "GamePlay");
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(timeline->IsPaused());
    // By the time the load is requested, the loading state has already been cleared again.
    EXPECT_FALSE(control->isLoading);
}

TEST_F(SceneFlowTest, QuitEndsTheGame) {
    GameObject& object = engine.CreateGameObject("App");
    // Quitting just raises a request that the engine reports, so the test process carries on, and
    // no frame is needed to see it.
    object.AddComponent<ApplicationManager>().Quit();
    EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace hc::testing
