/*
 * Rebinds actions on a plain UserSettings value and then runs the result through an InputService.
 * The first test follows one settings object through a chain of rebinds, so each expectation
 * depends on the bindings left by the calls before it. The fixture tests go one step further:
 * ApplyBindings turns the settings into the input's remap, and sampled frames show which key the
 * game then reads.
 */
#include <gtest/gtest.h>

#include "content/settings/ControlBindings.h"
#include "platform/input/InputService.h"

namespace hc {

TEST(ControlBindingsTest, AKeyBelongsToOneActionATakenOneIsRefusedOrSwappedAndSomeStayWithTheMenus) {
    UserSettings s;
    RebindResult r = RebindKey(s, "Punch", KeyCode::G, false);
    EXPECT_EQ(r.outcome, RebindOutcome::Bound);
    EXPECT_EQ(s.KeyOf("Punch"), KeyCode::G);

    // A refused rebind changes nothing: Kick stays on its default Z, and the result names the
    // holder so that the caller can offer a swap.
    r = RebindKey(s, "Kick", KeyCode::G, false);
    EXPECT_EQ(r.outcome, RebindOutcome::Taken);
    EXPECT_EQ(r.other, "Punch");
    EXPECT_EQ(r.message, "G is taken by Punch; press it again to swap");
    EXPECT_EQ(s.KeyOf("Kick"), KeyCode::Z);

    // The last argument allows the swap. Kick takes G and Punch receives the key Kick gives up, Z,
    // so neither action ends without a key.
    r = RebindKey(s, "Kick", KeyCode::G, true);
    EXPECT_EQ(r.outcome, RebindOutcome::Swapped);
    EXPECT_EQ(s.KeyOf("Kick"), KeyCode::G);
    EXPECT_EQ(s.KeyOf("Punch"), KeyCode::Z);
    EXPECT_EQ(r.message, "Kick and Punch swapped: Punch is now Z");

    // Back on its default, an action is not stored at all.
    RebindKey(s, "Kick", KeyCode::Z, true);
    EXPECT_EQ(s.keys, (std::map<std::string, KeyCode, std::less<>>{{"Punch", KeyCode::G}}));

    for (const KeyCode reserved : {KeyCode::Escape, KeyCode::Mouse0, KeyCode::Tab, KeyCode::F3}) {
        EXPECT_EQ(RebindKey(s, "Jump", reserved, true).outcome, RebindOutcome::Reserved);
    }
    EXPECT_EQ(RebindKey(s, "Pause", KeyCode::P, false).outcome, RebindOutcome::Bound);
    EXPECT_EQ(RebindKey(s, "Pause", KeyCode::Escape, false).outcome, RebindOutcome::Bound);
    EXPECT_EQ(RebindKey(s, "Fly", KeyCode::H, false).outcome, RebindOutcome::UnknownAction);

    // Movement takes no pad button, so the answer is Reserved even though A is also held by Jump.
    // Punch can swap for A, and Jump then gets Punch's former X.
    EXPECT_EQ(RebindPad(s, "MoveForward", GamepadButton::A, false).outcome, RebindOutcome::Reserved);
    EXPECT_EQ(RebindPad(s, "Punch", GamepadButton::A, false).outcome, RebindOutcome::Taken);  // Jump's
    EXPECT_EQ(RebindPad(s, "Punch", GamepadButton::A, true).outcome, RebindOutcome::Swapped);
    EXPECT_EQ(s.PadOf("Jump"), GamepadButton::X);

    s.toggleAim = true;
    ResetControls(s);
    EXPECT_TRUE(s.keys.empty());
    EXPECT_TRUE(s.pads.empty());
    EXPECT_FALSE(s.toggleAim);
}

class AppliedBindingsTest : public ::testing::Test {
  protected:
    InputService input;
    UserSettings settings;
    void Frame() { input.Sample(1.0f / 60); }
    void Tap(KeyCode key) {
        input.TapKey(key);
        Frame();
    }
};

// A remap goes from the pressed key to the default key of the action it now serves. With Punch on
// G, pressing G reads as X, while pressing X reads as Z because Kick has moved there.
TEST_F(AppliedBindingsTest, ChosenKeysDriveTheKeysTheGameReadsAndGivenUpOnesDoNothing) {
    RebindKey(settings, "Punch", KeyCode::G, false);
    RebindKey(settings, "Kick", KeyCode::X, false);  // Punch's old key, now free
    RebindKey(settings, "Pause", KeyCode::P, false);
    RebindKey(settings, "MoveForward", KeyCode::I, false);
    ApplyBindings(settings, input.remap);

    struct Case {
        KeyCode pressed, read;
    };
    // Escape still reads as Escape although Pause has moved to P, and Q, which no rebind touches,
    // passes straight through.
    for (const Case c : {Case{KeyCode::G, KeyCode::X}, Case{KeyCode::X, KeyCode::Z},
                         Case{KeyCode::P, KeyCode::Escape}, Case{KeyCode::Escape, KeyCode::Escape},
                         Case{KeyCode::I, KeyCode::W}, Case{KeyCode::Q, KeyCode::Q}}) {
        Tap(c.pressed);
        EXPECT_TRUE(input.KeyDown(c.read)) << KeyLabel(c.pressed);
        Frame();
    }
    // Z and W were given up and no other action took them, so pressing them must produce no key at
    // all.
    for (const KeyCode dropped : {KeyCode::Z, KeyCode::W}) {
        Tap(dropped);
        EXPECT_FALSE(input.AnyKeyDown()) << KeyLabel(dropped);
        Frame();
    }
    input.KeyEvent(KeyCode::I, true);
    Frame();
    Frame();
    EXPECT_EQ(input.AxisRaw("Vertical"), 1);  // the new forward key moves the player

    // Applying replaces the whole remap, so G reads as itself again.
    ApplyBindings(UserSettings{}, input.remap);  // defaults again
    Tap(KeyCode::G);
    EXPECT_TRUE(input.KeyDown(KeyCode::G));
}

TEST_F(AppliedBindingsTest, ToggleAimLatchesAndTheLookScaleFollowsSensitivityAndInversion) {
    settings.toggleAim = true;
    settings.lookSensitivity = 2;
    settings.invertLookY = true;
    RebindKey(settings, "AimFire", KeyCode::Mouse1, false);
    ApplyBindings(settings, input.remap);
    // V is AimFire's default key. One tap of the new button keeps V held over later frames, and
    // the second tap lets it go.
    Tap(KeyCode::Mouse1);
    Frame();
    Frame();
    EXPECT_TRUE(input.Key(KeyCode::V));
    Tap(KeyCode::Mouse1);
    Frame();
    EXPECT_FALSE(input.Key(KeyCode::V));
    EXPECT_EQ(input.remap.lookScaleX, 2);
    EXPECT_EQ(input.remap.lookScaleY, -2);
}

}  // namespace hc
