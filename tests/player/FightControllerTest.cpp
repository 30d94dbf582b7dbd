/*
 * Checks when punches and kicks start, how long they last and when their sounds play. Build sets
 * up game control, camera and a player with a FightController; tests then press keys, touch
 * buttons or a pad button and step frames. Progress is read from the static
 * GlobalConstant::isAttack, the controller's isPress, the Animator bools and the number of voices
 * on the AudioSource. Presses are read per frame but attacks advance in physics steps, so several
 * tests depend on how the two rates line up.
 */
#include "PlayerFixture.h"
#include "core/GlobalConstant.h"
#include "platform/audio/AudioSource.h"
#include "player/FightController.h"
#include "player/PlayerControls.h"

namespace hc::testing {
namespace {

// Ten seconds of mono sound, longer than the 3 seconds an attack is watched. No voice ends in that
// time, so the voice count only grows and each rise is a new sound.
std::shared_ptr<AudioClip> LongClip(const char* name) {
    return AudioClip::Create(name, std::vector<float>(8000 * 10, 0.1f), 1, 8000);
}

class FightControllerTest : public PlayerFixture {
  protected:
    // Sets sounds and kick variants before the first frame, so they are there when the controller
    // starts running. The player faces 100 degrees and the camera 30, so a turn at the start of an
    // attack is visible.
    void Build(ControlMode mode, std::vector<int> kickVariants = {0, 1}) {
        AddGameControl(mode);
        AddCamera({0, 2, -4}, 30);
        player = &AddBody();
        player->transform().SetRotation(Rot::Euler(0, 100, 0));
        source = &player->AddComponent<AudioSource>();
        // A voice started on its own would be counted as an attack sound.
        source->playOnAwake = false;
        fight = &player->AddComponent<FightController>();
        fight->punchSound = {LongClip("punch")};
        fight->kickSound = {LongClip("kick")};
        fight->kickAnimStateSequence = std::move(kickVariants);
        Frames(1);
    }
    int Sounds() const { return static_cast<int>(source->Voices().size()); }
    bool Bool(const char* name) const { return player->GetComponent<Animator>()->GetBool(name); }

    GameObject* player = nullptr;
    AudioSource* source = nullptr;
    FightController* fight = nullptr;
};

struct AttackCase {
    const char* name;
    ControlMode mode;
    bool punch;  // else kick
    // Becomes the only entry of the kick sequence, so the kick that plays is known in advance.
    int variant;
    const char* animatorBool;
    float window;
    // Voices already playing on the frame in which the attack starts; these are not in soundTimes.
    int soundsAtStart;
    std::vector<float> soundTimes;  // after the start
};

class AttackWindowTest : public FightControllerTest, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(AttackWindowTest, AttackFlagLastsExactlyTheWindowAndSoundsComeOnTime) {
    const AttackCase& c = GetParam();
    dt = 0.02f;  // one physics step per frame: the window is a whole number of frames
    Build(c.mode, {c.variant});
    const KeyCode key = c.punch ? KeyCode::X : KeyCode::Z;
    const char* button = c.punch ? "punch" : "kick";
    if (c.mode == ControlMode::simple) {
        input->KeyEvent(key, true);
    } else {
        input->SetTouchButton(button, true);
    }
    Frames(1);
    ASSERT_TRUE(GlobalConstant::isAttack);
    // Taken after the frame that raised the flag, so all later times count from the start of the
    // attack, not from the key press.
    const double start = Now();
    // Let go at once, because a held input would start another attack after this one.
    if (c.mode == ControlMode::simple) {
        input->KeyEvent(key, false);
    } else {
        input->SetTouchButton(button, false);
    }
    EXPECT_TRUE(fight->isPress);
    EXPECT_TRUE(Bool(c.animatorBool));
    EXPECT_EQ(Sounds(), c.soundsAtStart);
    // The player turned to the camera's heading plus 10 degrees.
    EXPECT_NEAR(player->transform().EulerAngles().y, 40, 1e-3);

    std::vector<double> soundAt;
    int heard = Sounds();
    double stop = -1;
    // Ends when the flag drops or after 3 seconds. If it never drops, stop stays -1 and the window
    // check fails instead of the loop hanging.
    while (Now() - start < 3 && stop < 0) {
        Frames(1);
        if (Sounds() > heard) {
            // Adds one time per new voice, so two sounds in one frame are both counted.
            for (int i = heard; i < Sounds(); ++i) soundAt.push_back(Now() - start);
            heard = Sounds();
        }
        if (!GlobalConstant::isAttack) stop = Now() - start;
    }
    // With 0.02 s frames, 1.4 s is 70 frames and 0.9 s is 45, so the tolerance is far below one
    // frame.
    EXPECT_NEAR(stop, c.window, 1e-4);
    EXPECT_FALSE(fight->isPress);
    EXPECT_FALSE(Bool(c.animatorBool));
    ASSERT_EQ(soundAt.size(), c.soundTimes.size());
    for (size_t i = 0; i < soundAt.size(); ++i) EXPECT_NEAR(soundAt[i], c.soundTimes[i], 1e-4) << i;
}

// The kicks differ by input as well as variant: variant 0 on the keyboard already has two voices
// at the start and adds one at 0.6 s, while by touch it starts silent and sounds at 0.5 s.
INSTANTIATE_TEST_SUITE_P(
    Attacks, AttackWindowTest,
    ::testing::Values(
        AttackCase{"PunchKeyboard", ControlMode::simple, true, 0, "isPunch", 1.4f, 0, {0.6f, 1.2f}},
        AttackCase{"PunchTouch", ControlMode::touch, true, 0, "isPunch", 1.4f, 0, {0.6f, 1.2f}},
        AttackCase{"Kick0Keyboard", ControlMode::simple, false, 0, "isKick", 0.9f, 2, {0.6f}},
        AttackCase{"Kick1Keyboard", ControlMode::simple, false, 1, "isKick2", 0.9f, 0, {0.6f}},
        AttackCase{"Kick0Touch", ControlMode::touch, false, 0, "isKick", 0.9f, 0, {0.5f}},
        AttackCase{"Kick1Touch", ControlMode::touch, false, 1, "isKick2", 0.9f, 0, {0.5f}}),
    [](const ::testing::TestParamInfo<AttackCase>& info) { return std::string(info.param.name); });

TEST_F(FightControllerTest, HeldPunchKeyStartsTheNextPunchOnTheFirstStepAfterTheStop) {
    dt = 0.02f;
    Build(ControlMode::simple);
    input->KeyEvent(KeyCode::X, true);
    std::vector<double> starts;
    bool was = false;
    // 150 frames are 3 seconds, enough for a second start at about 1.42 s. Only the change from
    // false to true counts as a start.
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        if (GlobalConstant::isAttack && !was) starts.push_back(Now());
        was = GlobalConstant::isAttack;
    }
    ASSERT_GE(starts.size(), 2u);
    EXPECT_NEAR(starts[1] - starts[0], 1.4 + 0.02, 1e-4);
}

TEST_F(FightControllerTest, KickDuringAPunchIsIgnoredAndWorksAfterItsStop) {
    Build(ControlMode::touch, {0});
    input->SetTouchButton("punch", true);
    // At 60 frames and 50 steps a second one frame in six has no physics step, so two frames in a
    // row include at least one.
    Frames(2);
    input->SetTouchButton("punch", false);
    RunSeconds(0.5);
    // About half a second into the punch. The touch is let go again, so the refused kick cannot
    // start later just because it is still held.
    input->SetTouchButton("kick", true);
    Frames(2);
    input->SetTouchButton("kick", false);
    EXPECT_FALSE(Bool("isKick"));
    EXPECT_TRUE(Bool("isPunch"));
    RunSeconds(1.0);  // past the punch's stop at 1.4 s
    EXPECT_FALSE(GlobalConstant::isAttack);
    input->SetTouchButton("kick", true);
    Frames(2);
    input->SetTouchButton("kick", false);
    EXPECT_TRUE(Bool("isKick"));
    EXPECT_TRUE(GlobalConstant::isAttack);
}

TEST_F(FightControllerTest, OneFrameTapIsNeverLostOnFramesWithoutAPhysicsStep) {
    Build(ControlMode::touch);  // 60 frames a second, 50 physics steps
    int started = 0;
    // Six frames hold five physics steps, so trying all six phases puts a tap on the frame without
    // a step once. The tap must be remembered until the next one.
    for (std::uint64_t phase = 0; phase < 6; ++phase) {
        while (engine.time().frameCount % 6 != phase) Frames(1);
        input->SetTouchButton("punch", true);
        Frames(1);
        input->SetTouchButton("punch", false);
        Frames(1);
        started += fight->isPress ? 1 : 0;
        // Longer than the 1.4 s punch, so each phase starts with no attack running.
        RunSeconds(1.6);
    }
    EXPECT_EQ(started, 6);
}

TEST_F(FightControllerTest, ControllerButtonPunchesInKeyboardMode) {
    Build(ControlMode::simple);
    // Sets up the pad mapping before the button event that relies on it.
    PlayerControls::DefineGamepadButtons(*input);
    input->GamepadConnected(true);
    input->GamepadButtonEvent(PlayerControls::BindingOf(PlayerControls::Action::Punch).pad, true);
    Frames(3);
    EXPECT_TRUE(Bool("isPunch"));
    EXPECT_TRUE(GlobalConstant::isAttack);
}

TEST_F(FightControllerTest, TouchButtonsDoNothingInKeyboardModeAndKeysNothingInTouchMode) {
    Build(ControlMode::simple);
    input->SetTouchButton("punch", true);
    Frames(3);
    EXPECT_FALSE(GlobalConstant::isAttack);
    // Switched while running. X would punch in keyboard mode, so no attack here shows that the new
    // mode is in force. The touch button is let go first so that it cannot start one either.
    GameControl::manager->controlMode = ControlMode::touch;
    input->SetTouchButton("punch", false);
    input->KeyEvent(KeyCode::X, true);
    Frames(3);
    EXPECT_FALSE(GlobalConstant::isAttack);
}

}  // namespace
}  // namespace hc::testing
