/*
 * Feeds raw key, pad and mouse events to an input service and checks what the game sees after
 * remapping, capturing, toggling and look scaling. No engine is involved: a test sends events,
 * calls Frame to sample them, and then queries the result. Down and up queries describe the latest
 * sample, so the order of events and Frame calls matters.
 */
#include <gtest/gtest.h>

#include "platform/input/InputService.h"

namespace hc {

class InputRemapTest : public ::testing::Test {
  protected:
    InputService input;
    void Frame() { input.Sample(1.0f / 60); }
};

TEST_F(InputRemapTest, ABoundKeyActsAsTheGameKeyAndTheOldKeyAsWhatItWasGiven) {
    // Punch moved from X to G: G acts as X, and X itself now does nothing.
    input.remap.SetKey(KeyCode::G, KeyCode::X);
    input.remap.SetKey(KeyCode::X, KeyCode::None);
    input.KeyEvent(KeyCode::G, true);
    Frame();
    EXPECT_TRUE(input.KeyDown(KeyCode::X));
    EXPECT_FALSE(input.Key(KeyCode::G));
    input.KeyEvent(KeyCode::G, false);
    input.KeyEvent(KeyCode::X, true);
    Frame();
    // Releasing G ends X for the game, while the physical X pressed in the same frame maps to None
    // and cannot keep it held.
    EXPECT_TRUE(input.KeyUp(KeyCode::X));
    EXPECT_FALSE(input.AnyKey());

    // Menus pass the printed keys through.
    input.remap.passThrough = true;
    input.KeyEvent(KeyCode::G, true);
    Frame();
    EXPECT_TRUE(input.KeyDown(KeyCode::G));
}

TEST_F(InputRemapTest, ACaptureKeepsTheNextPressFromTheGameButLetsReleasesThrough) {
    input.KeyEvent(KeyCode::Return, true);
    Frame();
    // Set only after Return was sampled as held, so that its release belongs to a press the game
    // already knows.
    input.remap.capturing = true;
    input.KeyEvent(KeyCode::Return, false);
    input.KeyEvent(KeyCode::Escape, true);
    input.KeyEvent(KeyCode::K, true);
    input.GamepadConnected(true);
    input.GamepadButtonEvent(GamepadButton::Y, true);
    Frame();
    EXPECT_TRUE(input.KeyUp(KeyCode::Return));
    EXPECT_FALSE(input.AnyKey());
    // The first key press wins, so K does not replace Escape. Keys and pad buttons are captured
    // separately.
    EXPECT_EQ(input.remap.capturedKey, KeyCode::Escape);
    EXPECT_EQ(input.remap.capturedPad, GamepadButton::Y);
}

TEST_F(InputRemapTest, AToggledKeyLatchesUntilTheNextPressAndLetsGoWithTheFocus) {
    input.remap.SetKeyToggle(KeyCode::V, true);
    // Press and release both arrive before one sample, yet the press alone sets the latch and the
    // release does not clear it.
    input.TapKey(KeyCode::V);
    for (int i = 0; i < 5; ++i) {
        Frame();
        EXPECT_TRUE(input.Key(KeyCode::V)) << i;
    }
    input.TapKey(KeyCode::V);
    Frame();
    EXPECT_TRUE(input.KeyUp(KeyCode::V));
    Frame();
    EXPECT_FALSE(input.Key(KeyCode::V));

    input.KeyEvent(KeyCode::V, true);
    Frame();
    EXPECT_TRUE(input.Key(KeyCode::V));
    input.SetFocus(false);
    Frame();
    EXPECT_FALSE(input.Key(KeyCode::V));
    input.SetFocus(true);
    input.KeyEvent(KeyCode::V, false);
    input.KeyEvent(KeyCode::V, true);  // one press after the focus came back latches again
    Frame();
    // Had the latch survived the loss of focus, this press would have switched it off instead.
    EXPECT_TRUE(input.Key(KeyCode::V));
}

TEST_F(InputRemapTest, PadButtonsRemapAndToggleAndAnUnplugReleasesALatchedOne) {
    input.GamepadConnected(true);
    // The two buttons are swapped. Each mapping applies once to the physical button, so A ends as
    // X and is not sent back to A.
    input.remap.SetPad(GamepadButton::A, GamepadButton::X);
    input.remap.SetPad(GamepadButton::X, GamepadButton::A);
    input.remap.SetPadToggle(GamepadButton::RightShoulder, true);
    input.DefineButton("Punch", {KeyCode::X}, {GamepadButton::X});
    input.DefineButton("Aim", {KeyCode::V}, {GamepadButton::RightShoulder});
    input.GamepadButtonEvent(GamepadButton::A, true);
    input.GamepadButtonEvent(GamepadButton::RightShoulder, true);
    input.GamepadButtonEvent(GamepadButton::RightShoulder, false);
    Frame();
    EXPECT_TRUE(input.Button("Punch"));
    EXPECT_TRUE(input.Button("Aim"));
    Frame();
    EXPECT_TRUE(input.Button("Aim"));
    // No release event was sent for A, so the unplug itself has to let go of the held button as
    // well as the latched one.
    input.GamepadConnected(false);
    Frame();
    EXPECT_FALSE(input.Button("Punch"));
    EXPECT_FALSE(input.Button("Aim"));
}

TEST_F(InputRemapTest, LookScaleAppliesToMouseAndStickLook) {
    input.remap.lookScaleX = 2;
    input.remap.lookScaleY = -0.5f;
    // Positions are absolute, so this first move only sets the starting point. The next one gives
    // a movement of (10, 20).
    input.MouseMove({100, 100});
    Frame();
    input.MouseMove({110, 120});
    Frame();
    EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 10 * InputService::kMouseAxisPerPixel * 2);
    // The movement of 20 times the scale of -0.5 gives -10 units; the negative scale inverts the
    // vertical look.
    EXPECT_FLOAT_EQ(input.Axis("Mouse Y"), -20 * InputService::kMouseAxisPerPixel * 0.5f);
}

}  // namespace hc
