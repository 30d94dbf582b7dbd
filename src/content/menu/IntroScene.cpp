/*
 * Builds the intro as a set of text cards stacked in the centre of one canvas, with a timeline
 * that sets their opacity from the current time. Two routes lead on to play: SkipButtonControl, by
 * button or Escape, and LevelLoader, started by a marker at the timeline's end. Both are given the
 * same loading panel, bar, timeline and skip button, so these are created before they are wired
 * up.
 */
#include "content/menu/IntroScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/menu/MenuLook.h"
#include "core/LevelLoader.h"
#include "core/SkipButtonControl.h"
#include "platform/anim/Timeline.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFocusScope.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace hc {

namespace {

constexpr const char* kIntroCards[] = {
    "Harbor City. The ships come in at night.",
    "The docks belong to whoever holds them.",
    "You came here with nothing but your fists.",
    "Make the streets yours.",
};
constexpr double kIntroCardSeconds = 3.2;
// Keep this at or below half of kIntroCardSeconds, or a card never reaches full opacity. At 0.6 of
// 3.2 seconds, it is fully visible for 2 seconds.
constexpr double kIntroFadeSeconds = 0.6;

// Each card fades in, holds and fades out in its own slot of the timeline.
float IntroCardAlpha(double time, size_t card) {
    // Time within this card's own slot. At 3.5 s card 1 has local 0.3, so its edge distance is 0.3
    // and its alpha 0.5, while card 0 is past its slot and returns 0. Neighbours both have alpha 0
    // where their slots meet, so two cards never show together.
    const double local = time - kIntroCardSeconds * static_cast<double>(card);
    if (local < 0 || local > kIntroCardSeconds) return 0;
    const double edge = std::min(local, kIntroCardSeconds - local);
    return static_cast<float>(std::clamp(edge / kIntroFadeSeconds, 0.0, 1.0));
}

}  // namespace

void BuildIntroScene(Engine& engine) {
    GameObject& camera = engine.CreateGameObject("Main Camera");
    camera.tag = "MainCamera";
    auto& view = camera.AddComponent<Camera>();
    view.clearFlags = CameraClearFlags::SolidColor;
    view.backgroundColor = MenuLook::kBackdrop;

    GameObject& canvas = MenuLook::Canvas(engine, "IntroCanvas");
    HudWidgets::Fill(engine, canvas, "Backdrop", MenuLook::kBackdrop);
    std::vector<Ref<UIText>> cards;
    for (const char* text : kIntroCards) {
        UIText& card =
            HudWidgets::Label(engine, canvas, "IntroCard", {{0.5f, 0.5f}, {0, 0}, {1100, 80}}, text, 40);
        card.SetAlpha(0);
        cards.push_back(card);
    }

    GameObject& director = engine.CreateGameObject("IntroTimeline");
    auto& timeline = director.AddComponent<Timeline>();
    // Follows the number of cards: 4 * 3.2 = 12.8 seconds. It must be set before the marker below
    // reads it.
    timeline.duration = kIntroCardSeconds * std::size(kIntroCards);
    // The list is captured by value because the local one is gone when the timeline runs; Get()
    // skips a card that no longer exists.
    timeline.onEvaluate = [cards](double time) {
        for (size_t i = 0; i < cards.size(); ++i) {
            if (UIText* card = cards[i].Get()) card->SetAlpha(IntroCardAlpha(time, i));
        }
    };

    GameObject& loading =
        HudWidgets::Group(engine, canvas, "loadingPannel", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    loading.SetActive(false);
    HudWidgets::Fill(engine, loading, "loadingBackdrop", MenuLook::kBackdrop);
    MenuLook::Title(engine, loading, {{0.5f, 0.5f}, {0, 60}, {900, 130}}, 80);
    UIImage& bar = MenuLook::LoadingBar(engine, loading, "loagingBar", {{0.5f, 0}, {0, 90}, {640, 26}});
    // This scope has no buttons and no cancel action, so Escape has nothing to trigger on the
    // loading screen.
    loading.AddComponent<UIFocusScope>();

    GameObject& skipper = engine.CreateGameObject("SkipControl");
    auto& skip = skipper.AddComponent<SkipButtonControl>();
    UIButton& skipButton = HudWidgets::Button(engine, canvas, "btnSkip", {{1, 0}, {-30, 30}, {170, 56}},
                                              "SKIP", UIAction::Bind(skip, &SkipButtonControl::LoadScene));
    skip.skipButton = skipButton.gameObject();
    skip.loagingBar = bar;
    skip.loadingPannel = loading;
    skip.timeline = timeline;
    // Escape skips too, once skipping is offered.
    Ref<SkipButtonControl> skipRef = skip;
    // The callback outlives this function, so it holds Refs and checks them before use. Testing
    // ActiveInHierarchy also makes Escape do nothing while the button or a parent of it is hidden.
    Ref<GameObject> skipObject = skipButton.gameObject();
    canvas.AddComponent<UIFocusScope>().onCancel.AddListener(UIAction::Call([skipRef, skipObject] {
        if (skipRef && skipObject && skipObject->ActiveInHierarchy()) skipRef->LoadScene();
    }));

    // Switched on by the timeline's end: it holds the intro there and loads play.
    GameObject& loaderObject = engine.CreateGameObject("LevelLoader");
    // Switched off before LevelLoader is added; the marker below activates the object first and
    // then calls LoadScene.
    loaderObject.SetActive(false);
    auto& loader = loaderObject.AddComponent<LevelLoader>();
    loader.loagingBar = bar;
    loader.loadingPannel = loading;
    loader.timeline = timeline;
    loader.SkipButton = skipButton.gameObject();
    Ref<LevelLoader> loaderRef = loader;
    timeline.AddMarker(timeline.duration, [loaderRef] {
        if (LevelLoader* l = loaderRef.Get()) {
            l->gameObject().SetActive(true);
            l->LoadScene();
        }
    });
}

}  // namespace hc
