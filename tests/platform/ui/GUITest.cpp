/*
 * Drives the immediate-mode GUI through whole engine frames. Small components issue GUI and
 * GUILayout calls from OnGUI, and the tests then read GUI::Commands() or the button results the
 * component stored. Input has to be fed to the scene before the Frame() that should see it.
 * GUI::color and the command list are static state shared by all callers, so the tests also check
 * what one frame leaves to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Text.h"
#include "platform/ui/GUI.h"
#include "platform/ui/GUILayout.h"
#include "platform/ui/UITestScene.h"

namespace hc {
namespace {

class StatusOverlay : public Component {
  public:
    int currentHumans = 3, maxHumans = 8;
    void OnGUI() override {
        // Has to come before the Label call, which records the colour current at that moment as
        // its textColor.
        GUI::color = Color{0, 0, 0, 1};
        GUI::Label({10, 60, 200, 20}, Concat("Max Humans: ", currentHumans, "/", maxHumans));
        GUI::DrawTexture({620, 340, 40, 40}, UITexture{"crosshair", 0, 40, 40});
    }
};

class GuiButtonUser : public Component {
  public:
    // Gets one entry per OnGUI call, so its length also shows how often OnGUI ran.
    std::vector<bool> results;
    void OnGUI() override { results.push_back(GUI::Button({10, 10, 100, 30}, "Sleep")); }
};

class HelpText : public Component {
  public:
    void OnGUI() override {
        GUILayout::Label("Move mouse to move look-at point");
        GUILayout::Label("Use up and down arrows to change height");
    }
};

struct GUITest : testing::Test {
    test::UITestScene scene;
};

TEST_F(GUITest, LabelsAreRecordedForTheFrame) {
    auto& overlay = scene.engine.CreateGameObject("AIContoller").AddComponent<StatusOverlay>();
    scene.Frame();
    const auto& commands = GUI::Commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, GUICommandKind::Label);
    EXPECT_EQ(commands[0].text, "Max Humans: 3/8");
    EXPECT_EQ(commands[0].rect, (Rect{10, 60, 200, 20}));
    EXPECT_EQ(commands[0].textColor, (Color{0, 0, 0, 1}));
    EXPECT_EQ(commands[1].kind, GUICommandKind::Texture);
    EXPECT_EQ(commands[1].texture.name, "crosshair");

    // With nothing drawing, the list is empty rather than holding the last frame's commands, and
    // the black set by the overlay has gone back to white.
    overlay.SetEnabled(false);
    scene.Frame();
    EXPECT_TRUE(GUI::Commands().empty());
    EXPECT_EQ(GUI::color, (Color{1, 1, 1, 1}));
}

TEST_F(GUITest, ButtonReportsAClickInsideItsRectangle) {
    auto& user = scene.engine.CreateGameObject("user").AddComponent<GuiButtonUser>();
    // GUI (50, 20) from the top-left is screen (50, 700) from the bottom-left.
    scene.input.MouseMove({50, 700});
    // The button returns true on the release, for one frame: held gives false, released true, idle
    // false.
    scene.input.MouseButton(0, true);
    scene.Frame();
    scene.input.MouseButton(0, false);
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(user.results, (std::vector<bool>{false, true, false}));

    // The press starts inside but the release at (500, 400) is GUI y 320, far below the button's
    // 10 to 40, so it is no click.
    scene.input.MouseButton(0, true);
    scene.Frame();
    scene.input.MouseMove({500, 400});
    scene.input.MouseButton(0, false);
    scene.Frame();
    EXPECT_FALSE(user.results.back());
}

TEST_F(GUITest, LayoutLabelsStackDownward) {
    scene.engine.CreateGameObject("help").AddComponent<HelpText>();
    scene.Frame();
    scene.Frame();  // the stack starts again each frame
    const auto& commands = GUI::Commands();
    ASSERT_EQ(commands.size(), 2u);
    // The width is the 1280 screen less a margin of 4 on both sides; the second label starts at 4
    // + 22 = 26.
    EXPECT_EQ(commands[0].rect, (Rect{4, 4, 1272, 22}));
    EXPECT_EQ(commands[1].rect, (Rect{4, 26, 1272, 22}));
}

}  // namespace
}  // namespace hc
