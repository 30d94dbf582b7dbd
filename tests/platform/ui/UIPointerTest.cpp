/*
 * Checks how mouse and touch input becomes press, release, click, drag and slider changes.
 * Listeners on each button append a line to events, so a test can compare the whole sequence,
 * including what did not fire. Pointer input is set first and takes effect in the following
 * Frame(). Tests that go on after a check clear the list first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UIButton.h"
#include "platform/ui/UIDragEvents.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITestScene.h"

namespace hc {
namespace {

struct UIPointerTest : testing::Test {
    test::UITestScene scene;
    std::vector<std::string> events;

    // The UIImage gives the button something for the pointer to hit. The name is copied into each
    // listener because the parameter is gone by the time they run.
    UIButton& Button(const std::string& name, const Rect& rect, GameObject* parent = nullptr) {
        GameObject& o = scene.Element(name, rect, parent);
        o.AddComponent<UIImage>();
        auto& b = o.AddComponent<UIButton>();
        b.onPress.AddListener(UIAction::Call([this, name] { events.push_back(name + " press"); }));
        b.onRelease.AddListener(UIAction::Call([this, name] { events.push_back(name + " release"); }));
        b.onClick.AddListener(UIAction::Call([this, name] { events.push_back(name + " click"); }));
        return b;
    }
    // A frame between press and release lets the press be handled at the first point before the
    // pointer moves. With different points it becomes a press that ends elsewhere.
    void Click(Vector2 at, Vector2 releaseAt) {
        scene.input.MouseMove(at);
        scene.input.MouseButton(0, true);
        scene.Frame();
        scene.input.MouseMove(releaseAt);
        scene.input.MouseButton(0, false);
        scene.Frame();
    }
    using Events = std::vector<std::string>;
};

TEST_F(UIPointerTest, TheTopmostElementTakesThePress) {
    Button("under", {100, 100, 200, 100});
    Button("over", {150, 100, 200, 100});  // drawn later, so on top
    // x 200 lies in both buttons, which share 150 to 300.
    Click({200, 150}, {200, 150});
    EXPECT_EQ(events, (Events{"over press", "over release", "over click"}));

    // A panel image above blocks both; once hidden it takes nothing.
    events.clear();
    // Covers the whole canvas and has an image but no button, so it takes the press without firing
    // anything.
    GameObject& pause = scene.Element("pausePannel", {0, 0, 1280, 720});
    pause.AddComponent<UIImage>();
    Click({200, 150}, {200, 150});
    EXPECT_TRUE(events.empty());
    pause.SetActive(false);
    // x 120 is left of "over", so only the lower button can answer.
    Click({120, 150}, {120, 150});
    EXPECT_EQ(events, (Events{"under press", "under release", "under click"}));
}

TEST_F(UIPointerTest, ReleasingElsewhereOrAfterHidingIsNoClick) {
    UIButton& b = Button("btnResume", {100, 100, 100, 100});
    Click({150, 150}, {500, 500});
    EXPECT_EQ(events, (Events{"btnResume press", "btnResume release"}));

    events.clear();
    scene.input.MouseMove({150, 150});
    scene.input.MouseButton(0, true);
    scene.Frame();
    // Hidden while held. The release must still arrive, or whatever the press started would stay
    // on, but it is no click.
    b.gameObject().SetActive(false);
    scene.input.MouseButton(0, false);
    scene.Frame();
    EXPECT_EQ(events, (Events{"btnResume press", "btnResume release"}));

    // Not interactable: swallows the press, fires nothing.
    events.clear();
    b.gameObject().SetActive(true);
    b.interactable = false;
    Click({150, 150}, {150, 150});
    EXPECT_TRUE(events.empty());
}

TEST_F(UIPointerTest, ChildPicturesHandThePressToTheirButton) {
    UIButton& wheel = Button("steer", {100, 100, 200, 200});
    // The icon covers 150 to 170 on both axes, so a press at (160, 160) hits the icon first and is
    // passed up to its parent's button.
    scene.Element("icon", {50, 50, 20, 20}, &wheel.gameObject()).AddComponent<UIImage>();
    Click({160, 160}, {160, 160});
    EXPECT_EQ(events, (Events{"steer press", "steer release", "steer click"}));
}

TEST_F(UIPointerTest, SeveralFingersHoldSeveralButtons) {
    Button("pedal", {1000, 0, 200, 200});
    Button("left", {0, 0, 200, 200});
    // Each finger id keeps its own button. Moving finger 1 by 10 stays inside "left" and fires
    // nothing, and lifting it leaves "pedal" held until finger 0 ends.
    scene.input.TouchBegin(0, {1100, 100});
    scene.input.TouchBegin(1, {100, 100});
    scene.Frame();
    scene.input.TouchMove(1, {110, 100});
    scene.Frame();
    EXPECT_EQ(events, (Events{"pedal press", "left press"}));
    scene.input.TouchEnd(1, {110, 100});
    scene.Frame();
    EXPECT_EQ(events.back(), "left click");
    scene.input.TouchEnd(0, {1100, 100});
    scene.Frame();
    EXPECT_EQ(events, (Events{"pedal press", "left press", "left release", "left click", "pedal release",
                              "pedal click"}));
}

TEST_F(UIPointerTest, DraggingAPanel) {
    UIButton& icon = Button("moreGames", {100, 100, 100, 100});
    auto& drag = icon.gameObject().AddComponent<UIDragEvents>();
    // The release is handled before the end of the drag, so the button is still not interactable
    // at that point and no click follows. The end handler then restores it for later taps.
    drag.onBeginDrag.AddListener(UIAction::Call([&] {
        events.push_back("begin");
        icon.interactable = false;  // a drag is no tap
    }));
    drag.onDrag.AddListener(UIAction::Call([&] { events.push_back("drag"); }));
    drag.onEndDrag.AddListener(UIAction::Call([&] {
        events.push_back("end");
        icon.interactable = true;
    }));
    scene.input.MouseMove({150, 150});
    scene.input.MouseButton(0, true);
    scene.Frame();
    scene.input.MouseMove({155, 150});  // under the threshold
    scene.Frame();
    // Now 30 from the press point, past the threshold, so begin and the first drag step come in
    // the same frame.
    scene.input.MouseMove({180, 150});
    scene.Frame();
    scene.input.MouseMove({190, 150});
    scene.Frame();
    scene.Frame();  // no motion, no step
    scene.input.MouseButton(0, false);
    scene.Frame();
    EXPECT_EQ(events, (Events{"moreGames press", "begin", "drag", "drag", "moreGames release", "end"}));
}

TEST_F(UIPointerTest, SliderFollowsThePointer) {
    // Has only a rectangle and no image, yet the slider still receives the press.
    GameObject& o = scene.Element("volume", {100, 100, 200, 20});
    auto& slider = o.AddComponent<UISlider>();
    GameObject& fill = scene.Element("fill", {0, 0, 0, 0}, &o);
    slider.fillRect = fill.GetComponent<UIRect>();
    fill.GetComponent<UIRect>()->Stretch();
    // The track runs from x 100 to 300, so 150 gives 50 / 200 = 0.25. At 400 the result would be
    // 1.5 and is held at 1, as the drag goes on outside the track.
    scene.input.MouseMove({150, 110});
    scene.input.MouseButton(0, true);
    scene.Frame();
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    scene.input.MouseMove({400, 110});
    scene.Frame();
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    // Move and release fall in one frame, and the last position still counts: 100 / 200 = 0.5.
    scene.input.MouseMove({200, 110});
    scene.input.MouseButton(0, false);
    scene.Frame();
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    // The fill is sized from the value: half of the 200 wide track.
    EXPECT_NEAR(fill.GetComponent<UIRect>()->Size().x, 100.0f, 1e-3f);
}

}  // namespace
}  // namespace hc
