/*
 * Runs the installed player settings inside a small engine and watches what they do to volume,
 * frame rate and key bindings. The settings and the listener volume are process-wide, so the
 * fixture resets them around each test. Changes are written straight into
 * PlayerSettings::Current(); some take effect on the next focus change or frame, while changed
 * bindings are pushed with Apply.
 */
#include <gtest/gtest.h>

#include "content/settings/PlayerSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/ui/UIFocusScope.h"

namespace hc {

class PlayerSettingsTest : public ::testing::Test {
  protected:
    PlayerSettingsTest() {
        std::string message;
        PlayerSettings::Load("", message);
        engine.RegisterScene("Play", [](Engine&) {});
        // This scene sets its own frame rate on loading, which gives the cap something to
        // override.
        engine.RegisterScene("Launch", [](Engine& e) { e.targetFrameRate = 60; });
        PlayerSettings::Install(engine);
    }
    ~PlayerSettingsTest() override {
        AudioListener::volume = 1;
        std::string message;
        PlayerSettings::Load("", message);
    }
    void Frame() { engine.RunFrame(1.0f / 60); }

    Engine engine;
    // Declared after the engine, and as a member, so the service is already registered when the
    // constructor body calls Install.
    InputService& input = engine.AddService<InputService>();
};

TEST_F(PlayerSettingsTest, TheGameFallsSilentInTheBackgroundAndGetsItsVolumeBack) {
    Frame();
    AudioListener::volume = 0.7f;
    engine.SetFocus(false);
    EXPECT_EQ(AudioListener::volume, 0);
    engine.SetFocus(false);  // told twice, it still remembers the player's volume
    engine.SetFocus(true);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.7f);

    PlayerSettings::Current().muteWhenUnfocused = false;
    engine.SetFocus(false);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.7f);
}

TEST_F(PlayerSettingsTest, TheCapHoldsAgainstTheScenesOwnTargetAndTheKeeperOutlivesSceneLoads) {
    engine.LoadScene("Launch");
    Frame();
    EXPECT_EQ(engine.targetFrameRate, 60);  // no cap: the game's own target
    PlayerSettings::Current().frameRateCap = 144;
    engine.LoadScene("Play");
    Frame();
    // Loading Launch writes 60 again, so 144 after the next frame shows that the cap is enforced
    // again after a load and not just once.
    engine.LoadScene("Launch");
    Frame();
    EXPECT_EQ(engine.targetFrameRate, 144);
    EXPECT_NE(engine.Find("UserSettings"), nullptr);
}

TEST_F(PlayerSettingsTest, BindingsStepAsideWhileAMenuIsOnTop) {
    PlayerSettings::Current().keys = {{"Punch", KeyCode::G}};
    PlayerSettings::Apply(engine);
    input.TapKey(KeyCode::G);
    Frame();
    EXPECT_TRUE(input.Key(KeyCode::X));
    Frame();

    GameObject& pause = engine.CreateGameObject("PausePanel");
    pause.AddComponent<UIFocusScope>();
    input.KeyEvent(KeyCode::G, true);  // held as the panel opens: let go at the switch
    // Two frames pass with G still down. X must not stay held from before the panel opened, or the
    // game would keep punching behind the menu.
    Frame();
    Frame();
    EXPECT_FALSE(input.Key(KeyCode::X));
    input.KeyEvent(KeyCode::G, false);
    input.TapKey(KeyCode::G);
    Frame();
    EXPECT_TRUE(input.Key(KeyCode::G));  // the menu reads the key printed on it
    Frame();

    // Hiding the panel is enough to bring the bindings back; no second Apply is made.
    pause.SetActive(false);
    Frame();
    input.TapKey(KeyCode::G);
    Frame();
    EXPECT_TRUE(input.Key(KeyCode::X));
}

}  // namespace hc
