/*
 * Builds a bare settings panel, lets BuildExtraSettingsPages add its tabs and pages, and then
 * drives it as a player would. A click invokes a button's handler and runs a frame; the tests then
 * read the button labels, the status line, the saved JSON and the live input or camera. One change
 * is therefore followed from the widget through PlayerSettings to the file and the running game.
 * The settings are process-wide, so the fixture loads them from a private folder first and loads
 * them again at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "content/hud/HudWidgets.h"
#include "content/settings/ComfortView.h"
#include "content/settings/PlayerSettings.h"
#include "content/settings/SettingsPageControl.h"
#include "content/settings/SettingsPages.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIService.h"
#include "platform/ui/UIText.h"

namespace hc {

namespace fs = std::filesystem;

class SettingsPagesTest : public ::testing::Test {
  protected:
    SettingsPagesTest() {
        // The process id keeps test runs that share the temporary folder apart. Clearing the
        // folder first means that no settings file is found, so each test starts from the
        // defaults.
        dir_ = fs::temp_directory_path() / ("hc_settings_pages_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        std::string message;
        PlayerSettings::Load((dir_ / "settings.json").string(), message);
        GameObject& canvas = engine.CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();
        panel = &HudWidgets::Group(engine, canvas, "settingPannel", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
        // The builder is given a panel that already holds a SettingsBox with a SettingsGeneral
        // page. It leaves a SettingsPageControl on the box, which is why the control is fetched
        // only after the build.
        GameObject& box =
            HudWidgets::Panel(engine, *panel, "SettingsBox", {{0.5f, 0.5f}, {0, 0}, {940, 600}});
        HudWidgets::Group(engine, box, "SettingsGeneral", {{0.5f, 1}, {0, -90}, {900, 420}});
        BuildExtraSettingsPages(engine, *panel);
        control = box.GetComponent<SettingsPageControl>();
        Frame();
    }
    ~SettingsPagesTest() override {
        std::string message;
        PlayerSettings::Load("", message);
        fs::remove_all(dir_);
    }

    void Frame() { engine.RunFrame(1.0f / 60); }
    // Find returns just active objects, so a button on a hidden page fails here. A test has to
    // open the right tab before it clicks anything on that page.
    void Click(const std::string& name) {
        GameObject* o = engine.Find(name);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<UIButton>()->onClick.Invoke();
        Frame();
    }
    // The second frame lets the tap finish, so the next tap counts as a fresh press.
    void Tap(KeyCode key) {
        input.TapKey(key);
        Frame();
        Frame();
    }
    // A missing label comes back as readable text, so a failed comparison shows which name was not
    // found.
    std::string Text(const std::string& name) {
        GameObject* o = engine.Find(name);
        return o ? o->GetComponent<UIText>()->text : "(missing " + name + ")";
    }
    std::string Status() { return Text("SettingsStatus"); }
    std::string Saved() {
        std::ifstream in(dir_ / "settings.json");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
    Engine engine;
    InputService& input = engine.AddService<InputService>();
    UIService& ui = engine.AddService<UIService>();
    GameObject* panel = nullptr;
    SettingsPageControl* control = nullptr;
};

TEST_F(SettingsPagesTest, TabsShowOnePageAtATime) {
    ASSERT_NE(control, nullptr);
    const char* pages[] = {"SettingsGeneral", "SettingsWindow", "SettingsControls", "SettingsComfort"};
    const char* tabs[] = {"btnSettingsGeneral", "btnSettingsWindow", "btnSettingsControls",
                          "btnSettingsComfort"};
    // Going from the last tab to the first ends on the general page, which shows that the page
    // existing before the build is switched along with the added ones.
    for (int shown = 3; shown >= 0; --shown) {
        Click(tabs[shown]);
        for (int p = 0; p < 4; ++p) EXPECT_EQ(engine.Find(pages[p]) != nullptr, p == shown) << pages[p];
    }
}

TEST_F(SettingsPagesTest, PressingAKeyRebindsRefusesATakenOneUntilPressedAgainAndSavesEachChange) {
    Click("btnSettingsControls");
    EXPECT_EQ(Text("btnKeyPunchText"), "X");
    Click("btnKeyPunch");
    EXPECT_EQ(Text("btnKeyPunchText"), "...");
    Tap(KeyCode::G);
    EXPECT_EQ(Text("btnKeyPunchText"), "G") << Status();
    EXPECT_EQ(Status(), "Punch: G");
    EXPECT_NE(Saved().find("\"Punch\": \"G\""), std::string::npos) << Saved();
    EXPECT_FALSE(input.remap.capturing);
    Tap(KeyCode::G);  // the binding is in force at once
    // Tap runs two frames, by which time the remapped X may be held or just released; either
    // proves that G now acts as Punch.
    EXPECT_TRUE(input.Key(KeyCode::X) || input.KeyUp(KeyCode::X));

    Click("btnKeyKick");
    // The first G is refused and the capture stays open. The second G confirms the swap, so Punch
    // receives Kick's old Z.
    Tap(KeyCode::G);
    EXPECT_EQ(Status(), "G is taken by Punch; press it again to swap");
    EXPECT_TRUE(control->Capturing());
    Tap(KeyCode::G);
    EXPECT_EQ(Status(), "Kick and Punch swapped: Punch is now Z");
    EXPECT_EQ(Text("btnKeyPunchText"), "Z");
    EXPECT_EQ(Text("btnKeyKickText"), "G");

    Click("btnKeyJump");
    Tap(KeyCode::Escape);  // backs out of the capture, not out of the panel
    EXPECT_FALSE(control->Capturing());
    EXPECT_EQ(Text("btnKeyJumpText"), "Space");
    EXPECT_NE(engine.Find("SettingsControls"), nullptr);

    Click("btnAimMode");
    EXPECT_EQ(Text("btnAimModeText"), "AIM: TOGGLE");
    Click("btnResetControls");
    EXPECT_EQ(Text("btnKeyKickText"), "Z");
    EXPECT_EQ(Text("btnAimModeText"), "AIM: HOLD");
    // Bindings equal to their defaults are not stored, so after a reset the file must not mention
    // Kick.
    EXPECT_EQ(Saved().find("\"Kick\""), std::string::npos) << Saved();
}

TEST_F(SettingsPagesTest, ComfortStepsStayInRangeAndReachThePlayCamera) {
    GameObject& rig = engine.CreateGameObject("Main Camera");
    auto& camera = rig.AddComponent<Camera>();
    rig.AddComponent<ComfortView>();
    Frame();
    EXPECT_EQ(camera.fieldOfView, 60);
    Click("btnSettingsComfort");
    Click("btnFieldOfViewUp");
    // One step is 5 degrees, 60 to 65, and it reaches the live camera within the frame that Click
    // runs.
    EXPECT_EQ(camera.fieldOfView, 65);
    EXPECT_EQ(Text("FieldOfViewValue"), "65 DEG");
    // Twenty steps are more than enough to reach the lower limit. The value must stop exactly
    // there, in the settings and in the input scale alike.
    for (int i = 0; i < 20; ++i) Click("btnSensitivityDown");
    EXPECT_FLOAT_EQ(PlayerSettings::Current().lookSensitivity, UserSettings::kMinSensitivity);
    EXPECT_FLOAT_EQ(input.remap.lookScaleX, UserSettings::kMinSensitivity);
    Click("btnInvertLook");
    // Inversion flips the sign of the vertical scale and keeps its size.
    EXPECT_FLOAT_EQ(input.remap.lookScaleY, -UserSettings::kMinSensitivity);
    Click("btnSettingsWindow");
    Click("btnFrameRateCap");
    // The default is no cap, and the first step from it is 30.
    EXPECT_EQ(Text("btnFrameRateCapText"), "30 FPS");
}

}  // namespace hc
