/*
 * Checks keyboard and gamepad focus: which button a direction leads to, which panel owns the keys,
 * and how the focus is drawn. The fixture builds panels of buttons with a UIFocusScope on the
 * panel, sends keys or pad buttons through the input service, and runs frames so that the focus
 * code reacts. Clicks and cancels go into one shared list, so its order shows which panel
 * answered. UIFocus is read through static calls, so the focus is not tied to a single panel
 * object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UIButton.h"
#include "platform/ui/UIFocus.h"
#include "platform/ui/UIFocusScope.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITestScene.h"

namespace hc {

struct UIFocusTest : testing::Test {
    test::UITestScene scene;
    std::vector<std::string> clicks;

    UIFocusTest() { scene.Frame(); }  // the navigation buttons exist from the first frame on

    // The click listener copies the name but keeps this, so the button must not fire after the
    // fixture is gone.
    UIButton& Button(GameObject& panel, const std::string& name, const Rect& rect) {
        GameObject& o = scene.Element(name, rect, &panel);
        o.AddComponent<UIImage>();
        auto& b = o.AddComponent<UIButton>();
        b.onClick.AddListener(UIAction::Call([this, name] { clicks.push_back(name); }));
        return b;
    }
    // Logs a cancel as the panel's name plus " cancel". The listener only records it: hiding the
    // panel is left to the test.
    UIFocusScope& Scope(GameObject& panel, bool modal) {
        auto& scope = panel.AddComponent<UIFocusScope>();
        scope.modal = modal;
        scope.onCancel.AddListener(
            UIAction::Call([this, &panel] { clicks.push_back(std::string(panel.name) + " cancel"); }));
        return scope;
    }
    // Two frames run after each tap, so taps made in a row never share a frame.
    void Tap(KeyCode key) {
        scene.input.TapKey(key);
        scene.Frame();
        scene.Frame();
    }
    // Press and release get a frame each, so the pad button is seen down before it goes up.
    void Pad(GamepadButton button) {
        scene.input.GamepadButtonEvent(button, true);
        scene.Frame();
        scene.input.GamepadButtonEvent(button, false);
        scene.Frame();
    }
    // An empty string stands for no focus, which lets tests compare names without a null check.
    std::string FocusedName() const {
        const UIButton* b = UIFocus::Focused();
        return b ? std::string(b->gameObject().name) : std::string();
    }
};

TEST_F(UIFocusTest, DirectionPicksTheNearestButtonThatWay) {
    // A cross of centres around (0, 0): up, right, down-left far, left near.
    const std::vector<Vector2> centres = {{0, 0}, {0, 100}, {120, 10}, {-300, -40}, {-80, 30}};
    // The last argument is the index of the starting button, which is not a candidate itself. The
    // result is an index into centres, or -1 when nothing lies that way, as when going right from
    // x 120.
    EXPECT_EQ(UIFocus::Nearest({0, 0}, {0, 1}, centres, 0), 1);
    EXPECT_EQ(UIFocus::Nearest({0, 0}, {1, 0}, centres, 0), 2);
    // Index 3 is about 303 away and 4 only about 85, so distance outweighs the smaller sideways
    // offset of index 3.
    EXPECT_EQ(UIFocus::Nearest({0, 0}, {-1, 0}, centres, 0), 4);  // the near one, though less straight
    EXPECT_EQ(UIFocus::Nearest({0, 0}, {0, -1}, centres, 0), 3);
    EXPECT_EQ(UIFocus::Nearest({120, 10}, {1, 0}, centres, 2), -1);
}

TEST_F(UIFocusTest, ModalPanelFocusesFirstButtonAndArrowsMoveBetweenItsButtons) {
    GameObject& panel = scene.Element("menu", {0, 0, 1280, 720});
    // Built while inactive, so that buttons and firstSelected are in place when the panel is
    // shown.
    panel.SetActive(false);
    UIButton& top = Button(panel, "top", {540, 500, 200, 60});
    Button(panel, "middle", {540, 400, 200, 60});
    Button(panel, "bottom", {540, 300, 200, 60});
    Scope(panel, true).firstSelected = top;
    panel.SetActive(true);
    scene.Frame();
    EXPECT_EQ(FocusedName(), "top");
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::DownArrow);
    EXPECT_EQ(FocusedName(), "bottom");
    Tap(KeyCode::DownArrow);  // nothing further down: stays
    EXPECT_EQ(FocusedName(), "bottom");
    Tap(KeyCode::Tab);  // wraps in hierarchy order
    EXPECT_EQ(FocusedName(), "top");
    scene.input.GamepadConnected(true);
    // From "top" the pad moves to "middle", A clicks it and B cancels. The earlier arrows and Tab
    // moved the focus without clicking, so only these two entries are expected.
    Pad(GamepadButton::DPadDown);
    Pad(GamepadButton::A);
    Pad(GamepadButton::B);
    EXPECT_EQ(clicks, (std::vector<std::string>{"middle", "menu cancel"}));
}

TEST_F(UIFocusTest, PanelShownOverAnotherTakesTheKeysUntilItHides) {
    GameObject& hud = scene.Element("hud", {0, 0, 1280, 720});
    Button(hud, "pause", {20, 640, 80, 60});
    Button(hud, "map", {120, 640, 80, 60});
    Scope(hud, false);
    GameObject& pause = scene.Element("pausePanel", {0, 0, 1280, 720});
    pause.SetActive(false);
    Button(pause, "resume", {540, 400, 200, 60});
    Scope(pause, true);
    scene.Frame();

    // The play HUD leaves arrows and Return to the player until Tab asks for the focus.
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::Return);
    EXPECT_EQ(FocusedName(), "");
    EXPECT_TRUE(clicks.empty());
    Tap(KeyCode::Tab);
    EXPECT_EQ(FocusedName(), "pause");
    Tap(KeyCode::Tab);
    EXPECT_EQ(FocusedName(), "map");

    // Escape while the HUD has the focus fires its cancel, the first entry in the list checked at
    // the end.
    Tap(KeyCode::Escape);
    pause.SetActive(true);
    scene.Frame();
    // No firstSelected was set here, so the modal panel focuses its first button by itself.
    EXPECT_EQ(FocusedName(), "resume");
    Tap(KeyCode::Return);
    Tap(KeyCode::Escape);
    pause.SetActive(false);
    scene.Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"hud cancel", "resume", "pausePanel cancel"}));
    EXPECT_EQ(FocusedName(), "");  // back on the HUD, hidden until Tab again
}

TEST_F(UIFocusTest, FocusedButtonIsOutlinedOnTopOfTheDrawList) {
    GameObject& panel = scene.Element("menu", {0, 0, 1280, 720});
    Button(panel, "only", {100, 100, 200, 50});
    Scope(panel, true);
    scene.Frame();
    const std::vector<UIDrawItem> items = scene.ui.DrawList();
    ASSERT_GE(items.size(), 4u);
    // Four bars just outside the button (screen y down: the button spans 570..620).
    Rect outline = items.back().bounds;
    for (size_t i = items.size() - 4; i < items.size(); ++i) {
        EXPECT_EQ(items[i].color, UIFocus::outlineColor);
        const Rect& r = items[i].bounds;
        const float x0 = std::min(outline.x, r.x), y0 = std::min(outline.y, r.y);
        outline = {x0, y0, std::max(outline.x + outline.width, r.x + r.width) - x0,
                   std::max(outline.y + outline.height, r.y + r.height) - y0};
    }
    EXPECT_FLOAT_EQ(outline.x, 100 - UIFocus::kOutlineWidth);
    // The button covers y 100 to 150 from the bottom, so its top edge is 720 - 150 = 570 from the
    // top. The outline adds its width on all sides, hence twice in width and height.
    EXPECT_FLOAT_EQ(outline.y, 570 - UIFocus::kOutlineWidth);
    EXPECT_FLOAT_EQ(outline.width, 200 + 2 * UIFocus::kOutlineWidth);
    EXPECT_FLOAT_EQ(outline.height, 50 + 2 * UIFocus::kOutlineWidth);
}

}  // namespace hc
