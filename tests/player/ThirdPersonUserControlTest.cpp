/*
 * Checks how the player control turns keys and touch buttons into movement, sprinting, jumping,
 * aiming and the change between fist-fight and shooting mode. Build makes a body with the mover,
 * the control and five gun models, and normally a camera whose heading stays fixed. Tests feed
 * input, step frames and read the animator, the GlobalConstant flags, the touch zones and the
 * models. No launcher is added, so tests set what one would provide, such as the enabled shoot
 * button, the current gun and the pistol flag.
 */
#include "PlayerFixture.h"
#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "platform/input/TouchControls.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "player/ThirdPersonUserControl.h"

namespace hc::testing {
namespace {

class ThirdPersonUserControlTest : public PlayerFixture {
  protected:
    // Guns must be stored before this call in tests that need them. Without a camera `touch` stays
    // null, since the scene parts are made only along with the rig.
    void Build(ControlMode mode, bool withCamera = true) {
        AddGameControl(mode);
        AddFloor();
        if (withCamera) {
            GameObject& rig = AddCamera({0, 2, -4}, 30);
            rig.SetActive(false);
            touch = AddPlayerSceneParts(engine, rig, mode).touchControls;
            rig.SetActive(true);
            rig.GetComponent<PlayerCamera>()->SetEnabled(false);  // keep the heading where it was put
        }
        player = &AddBody();
        // Well away from the camera's 30 degrees, so a turn toward the view shows up clearly in
        // Yaw.
        player->transform().SetRotation(Rot::Euler(0, 100, 0));
        // Switched off while the components and the gun list are put together, so the control
        // first runs with all five models in place.
        player->SetActive(false);
        mover = &player->AddComponent<ThirdPersonCharacter>();
        control = &player->AddComponent<ThirdPersonUserControl>();
        for (int i = 0; i < 5; ++i) {
            GameObject& gun = engine.CreateGameObject("GunModel" + std::to_string(i), &player->transform());
            gun.SetActive(false);
            control->GunsObjects.emplace_back(gun);
        }
        player->SetActive(true);
        Frames(2);
    }
    bool Bool(const char* name) const { return player->GetComponent<Animator>()->GetBool(name); }
    std::vector<bool> GunsShown() const {
        std::vector<bool> shown;
        for (const auto& gun : control->GunsObjects) shown.push_back(gun->ActiveSelf());
        return shown;
    }
    // Two frames down and two up, so the press is picked up and its effect has been stepped before
    // the caller checks.
    void Press(const char* button) {
        input->SetTouchButton(button, true);
        Frames(2);
        input->SetTouchButton(button, false);
        Frames(2);
    }
    float Yaw() const { return player->transform().EulerAngles().y; }

    TouchControls* touch = nullptr;
    GameObject* player = nullptr;
    ThirdPersonCharacter* mover = nullptr;
    ThirdPersonUserControl* control = nullptr;
};

TEST_F(ThirdPersonUserControlTest, CreationStartsInFistFightModeWithTheFightLayout) {
    // Both flags are raised beforehand, so finding them down shows that creating the control
    // resets them.
    GlobalConstant::isShootControlOn = true;
    GlobalConstant::shootPos = true;
    Build(ControlMode::touch);
    EXPECT_FALSE(GlobalConstant::isShootControlOn);
    EXPECT_FALSE(GlobalConstant::shootPos);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(control->touchControl.Get(), touch);
    // Zones 0, 1 and 8 form the shooting layout and 5 and 6 the fighting one. Zone 2, the way into
    // shooting, stays off until the player is known to own a gun.
    for (int zone : {0, 1, 8, 2}) EXPECT_FALSE(touch->Zone(zone)->enabled) << zone;
    for (int zone : {5, 6}) EXPECT_TRUE(touch->Zone(zone)->enabled) << zone;
    // The control addresses zones by index, so these names pin the order in which the layout is
    // built.
    EXPECT_EQ(touch->Zone(2)->name, "SwichControlShoot");
    EXPECT_EQ(touch->Zone(8)->name, "SwichControlFight");
}

TEST_F(ThirdPersonUserControlTest, ShootAndFightButtonsSwapTheLayoutsAndTheGunInHand) {
    // Gun 3 is first in the list, so it becomes the current gun and its model is the one shown,
    // although gun 1 has the lower index.
    Data::Instance().SetPurchasedItemList({3, 1});
    Build(ControlMode::touch);
    touch->SetZoneEnabled(2, true);  // the launcher shows it to a gun owner
    Press("SwichControlShoot");
    EXPECT_TRUE(GlobalConstant::isShootControlOn);
    EXPECT_EQ(GlobalConstant::CurrrentGun, 3);
    EXPECT_TRUE(GlobalConstant::isChangeControllToFire);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "i am shoot control button "));
    EXPECT_EQ(GunsShown(), (std::vector<bool>{false, false, false, true, false}));
    for (int zone : {0, 1, 8}) {
        EXPECT_TRUE(touch->Zone(zone)->enabled) << zone;
        EXPECT_FALSE(touch->Zone(zone)->hidden) << zone;
    }
    // A zone that leaves the layout is both disabled and hidden: it takes no touches and is not
    // drawn.
    for (int zone : {2, 5, 6}) {
        EXPECT_FALSE(touch->Zone(zone)->enabled) << zone;
        EXPECT_TRUE(touch->Zone(zone)->hidden) << zone;
    }

    Press("SwichControlFight");
    EXPECT_FALSE(GlobalConstant::isShootControlOn);
    // Back in fist-fight mode no model is left in the hand.
    EXPECT_EQ(GunsShown(), std::vector<bool>(5, false));
    for (int zone : {0, 1, 8}) EXPECT_TRUE(touch->Zone(zone)->hidden) << zone;
    for (int zone : {2, 5, 6}) EXPECT_TRUE(touch->Zone(zone)->enabled) << zone;
}

TEST_F(ThirdPersonUserControlTest, WithoutAGunThereIsNoShootingMode) {
    for (ControlMode mode : {ControlMode::touch, ControlMode::simple}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Build(mode);
        if (mode == ControlMode::touch) {
            // The button is enabled on purpose, so the refusal comes from owning no gun and not
            // from a dead button.
            touch->SetZoneEnabled(2, true);
            Press("SwichControlShoot");
        } else {
            input->KeyEvent(KeyCode::B, true);
            Frames(3);
            input->KeyEvent(KeyCode::B, false);
        }
        EXPECT_FALSE(GlobalConstant::isShootControlOn);
        EXPECT_FALSE(GlobalConstant::isChangeControllToFire);
        EXPECT_EQ(GunsShown(), std::vector<bool>(5, false));
    }
}

// One aiming situation: the kind of gun, the rounds left and whether the pose should come up.
struct AimCase {
    bool pistol;
    int ammo;
    bool raised;
};

class TouchAimTest : public ThirdPersonUserControlTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(TouchAimTest, FireRaisesThePoseOnlyWithRoundsAndSnapsToTheCamera) {
    const AimCase c = GetParam();
    Data::Instance().SetPurchasedItemList({0});
    Build(ControlMode::touch);
    touch->SetZoneEnabled(2, true);
    Press("SwichControlShoot");
    // Set after the mode change, with no launcher here to overwrite it; it decides which of the
    // two poses is used.
    GlobalConstant::isPistol = c.pistol;
    GlobalConstant::ammoCount = c.ammo;
    input->SetTouchButton("Fire1", true);
    Frames(3);
    const char* pose = c.pistol ? "isPistol" : "isShooting";
    EXPECT_EQ(Bool(pose), c.raised);
    EXPECT_EQ(GlobalConstant::shootPos, c.raised);
    if (c.raised) {
        // 40 is the camera's 30 degrees plus 10. The 100 below is the yaw from Build, unchanged
        // because nothing was aimed.
        EXPECT_NEAR(Yaw(), 40, 1e-3);
    } else {
        EXPECT_NEAR(Yaw(), 100, 1e-3);
    }
    // The message depends on the kind of gun alone: it appears for a long gun even with no rounds.
    EXPECT_EQ(log.Contains(LogLevel::Info, "Trueworking"), !c.pistol);
    input->SetTouchButton("Fire1", false);
    Frames(3);
    EXPECT_FALSE(Bool(pose));
    EXPECT_FALSE(GlobalConstant::shootPos);
}

INSTANTIATE_TEST_SUITE_P(Guns, TouchAimTest,
                         ::testing::Values(AimCase{false, 0, false}, AimCase{false, 1, true},
                                           AimCase{true, 0, false}, AimCase{true, 1, true}));

TEST_F(ThirdPersonUserControlTest, EmptyHandedTouchAimKeepsThePoseItHad) {
    Data::Instance().SetPurchasedItemList({0});
    Build(ControlMode::touch);
    touch->SetZoneEnabled(2, true);
    Press("SwichControlShoot");
    GlobalConstant::ammoCount = 1;
    input->SetTouchButton("Fire1", true);
    Frames(3);
    ASSERT_TRUE(GlobalConstant::shootPos);
    // The rounds run out while the button is held. An empty count stops a pose from being raised
    // but does not lower one already up; that takes a release.
    GlobalConstant::ammoCount = 0;
    Frames(3);
    EXPECT_TRUE(GlobalConstant::shootPos);
    EXPECT_TRUE(Bool("isShooting"));
}

// Keyboard aiming skips the conditions of the touch path: no gun is owned, the mode stays
// fist-fight and the count is zero, yet the pose comes up and the body turns to 40 degrees.
TEST_F(ThirdPersonUserControlTest, KeyboardAimWorksInFistFightModeWithoutRounds) {
    Build(ControlMode::simple);
    GlobalConstant::ammoCount = 0;
    input->KeyEvent(KeyCode::V, true);
    Frames(3);
    EXPECT_FALSE(GlobalConstant::isShootControlOn);
    EXPECT_TRUE(Bool("isShooting"));
    EXPECT_TRUE(GlobalConstant::shootPos);
    EXPECT_NEAR(Yaw(), 40, 1e-3);
    input->KeyEvent(KeyCode::V, false);
    Frames(3);
    EXPECT_FALSE(GlobalConstant::shootPos);
}

// One sprint attempt; `guide` means that a tutorial text is showing.
struct SprintCase {
    ControlMode mode;
    float stamina;
    bool guide;
    bool sprints;
};

class SprintTest : public ThirdPersonUserControlTest, public ::testing::WithParamInterface<SprintCase> {};

TEST_P(SprintTest, SprintNeedsStaminaAndRunsFullAheadWhateverTheStick) {
    const SprintCase c = GetParam();
    Build(c.mode);
    GlobalConstant::playerStamina = c.stamina;
    GlobalConstant::isguide = c.guide;
    if (c.mode == ControlMode::touch) {
        input->SetTouchButton("Run", true);
        // Pulled fully back, so a `v` of 1 below proves that sprinting replaces the stick value
        // instead of adding to it.
        input->SetTouchAxis("Vertical", -1);
    } else {
        input->KeyEvent(KeyCode::LeftShift, true);
        input->SetAxisOverride("Vertical", -1);
    }
    Frames(3);
    EXPECT_EQ(Bool("isRunFast"), c.sprints);
    EXPECT_EQ(GlobalConstant::isFastRunnig, c.sprints);
    EXPECT_EQ(control->isRun, c.sprints);
    EXPECT_FLOAT_EQ(mover->moveSpeedMultiplier, c.sprints ? 1.5f : 1.0f);
    // Checked only while sprinting, as otherwise the stick decides `v`.
    if (c.sprints) {
        EXPECT_FLOAT_EQ(control->v, 1);
    }
}

// The two cases with stamina 10 and a tutorial text differ only in the mode: the text blocks
// sprinting by touch but not by keyboard.
INSTANTIATE_TEST_SUITE_P(Cases, SprintTest,
                         ::testing::Values(SprintCase{ControlMode::simple, 0, false, false},
                                           SprintCase{ControlMode::simple, 10, false, true},
                                           SprintCase{ControlMode::simple, 10, true, true},
                                           SprintCase{ControlMode::touch, 0, false, false},
                                           SprintCase{ControlMode::touch, 10, false, true},
                                           SprintCase{ControlMode::touch, 10, true, false}));

TEST_F(ThirdPersonUserControlTest, TutorialTextStopsTouchMovementButNotKeyboardMovement) {
    for (ControlMode mode : {ControlMode::touch, ControlMode::simple}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Build(mode);
        GlobalConstant::isguide = true;
        // Both sources get the same push, so one loop serves both modes; they are set back to 0 at
        // the end for the next round.
        input->SetTouchAxis("Horizontal", 1);
        input->SetAxisOverride("Horizontal", 1);
        Frames(3);
        EXPECT_FLOAT_EQ(control->h, mode == ControlMode::touch ? 0 : 1);
        input->SetTouchAxis("Horizontal", 0);
        input->SetAxisOverride("Horizontal", 0);
    }
}

TEST_F(ThirdPersonUserControlTest, MoveFollowsTheCameraOnTheGround) {
    Build(ControlMode::simple);
    input->SetAxisOverride("Vertical", 1);
    Frames(3);
    // A heading of 30 degrees on the ground is (0.5, 0, 0.866).
    const Vector3 expected =
        Vec::Normalize(Vector3{std::sin(30 * Mathf::kDeg2Rad), 0, std::cos(30 * Mathf::kDeg2Rad)});
    EXPECT_TRUE(Vec::ApproxEqual(control->m_CamForward, expected));
    EXPECT_TRUE(Vec::ApproxEqual(control->m_Move, expected));
    RunSeconds(1);
    const Vector3 walked = player->transform().Position();
    // The dot product is the distance covered along the heading, so walking sideways would not
    // count.
    EXPECT_GT(Vec::Dot(walked, expected), 1.0f);
}

TEST_F(ThirdPersonUserControlTest, WithoutAMainCameraItWarnsAndMovesAlongTheWorldAxes) {
    Build(ControlMode::simple, false);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Warning: no main camera found. Third person character needs a Camera tagged "
                             "\"MainCamera\", for camera-relative controls."));
    // The body faces 100 degrees, so a move of exactly (1, 0, 0) follows the world axis and not
    // the body.
    input->SetAxisOverride("Horizontal", 1);
    Frames(3);
    EXPECT_TRUE(Vec::ApproxEqual(control->m_Move, {1, 0, 0}));
}

TEST_F(ThirdPersonUserControlTest, JumpPressWaitsForTheNextStepAndIsUsedOnce) {
    Build(ControlMode::simple);
    RunSeconds(0.5);  // on the ground
    // The tap can be over before a physics step runs, so the press has to be remembered until one
    // uses it.
    input->TapKey(KeyCode::Space);
    Frames(1);
    float rising = 0;
    // Which frame contains the step is not fixed, so the highest upward speed over five frames is
    // kept.
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        rising = std::max(rising, player->GetComponent<Rigidbody>()->velocity.y);
    }
    EXPECT_GT(rising, 1);
    // Cleared once used; left set, it would cause another jump on a later step.
    EXPECT_FALSE(control->m_Jump);
}

TEST_F(ThirdPersonUserControlTest, HoldingBRequestsTheGunEveryStepAndShowsIt) {
    Data::Instance().SetPurchasedItemList({2});
    Build(ControlMode::simple);
    input->KeyEvent(KeyCode::B, true);
    for (int i = 0; i < 4; ++i) {
        // Lowered in each round, so finding it raised again shows that the held key repeats the
        // request. Two frames leave room for a physics step.
        GlobalConstant::isChangeControllToFire = false;
        Frames(2);
        EXPECT_TRUE(GlobalConstant::isChangeControllToFire);
    }
    input->KeyEvent(KeyCode::B, false);
    EXPECT_EQ(GunsShown(), (std::vector<bool>{false, false, true, false, false}));
    // In shooting mode the model follows the current gun every step.
    GlobalConstant::CurrrentGun = 4;
    Frames(2);
    EXPECT_EQ(GunsShown(), (std::vector<bool>{false, false, false, false, true}));
    input->TapKey(KeyCode::T);
    Frames(3);
    EXPECT_FALSE(GlobalConstant::isShootControlOn);
    EXPECT_EQ(GunsShown(), std::vector<bool>(5, false));
}

TEST_F(ThirdPersonUserControlTest, TouchSwitchShowsTheNewGunAndClearsTheRequest) {
    Data::Instance().SetPurchasedItemList({0, 1});
    Build(ControlMode::touch);
    touch->SetZoneEnabled(2, true);
    Press("SwichControlShoot");
    // These two lines do what a launcher does on a switch. The control has to show model 1 and
    // then lower the flag so that the request is handled once.
    GlobalConstant::CurrrentGun = 1;
    GlobalConstant::isSwitchButtonPress = true;
    Frames(2);
    EXPECT_FALSE(GlobalConstant::isSwitchButtonPress);
    EXPECT_EQ(GunsShown(), (std::vector<bool>{false, true, false, false, false}));
}

TEST_F(ThirdPersonUserControlTest, VehicleEntryHidesAndShowsTheGunOnlyInShootingMode) {
    Data::Instance().SetPurchasedItemList({1});
    Build(ControlMode::touch);
    // Made visible by hand, so a hide that acted outside shooting mode could be noticed.
    control->GunsObjects[0]->SetActive(true);
    control->GunHide();
    control->GunShow();
    EXPECT_TRUE(control->GunsObjects[0]->ActiveSelf());  // fist-fight mode: left alone
    touch->SetZoneEnabled(2, true);
    Press("SwichControlShoot");
    control->GunHide();
    EXPECT_EQ(GunsShown(), std::vector<bool>(5, false));
    // The model comes back from the current gun index, which entering shooting mode set to 1.
    control->GunShow();
    EXPECT_EQ(GunsShown(), (std::vector<bool>{false, true, false, false, false}));
}

TEST_F(ThirdPersonUserControlTest, ReloadFlagDrivesTheReloadPose) {
    Build(ControlMode::simple);
    // The flag is copied to the animator in both directions, and one frame is enough each time.
    GlobalConstant::isReloadingTime = true;
    Frames(1);
    EXPECT_TRUE(Bool("isReloading"));
    GlobalConstant::isReloadingTime = false;
    Frames(1);
    EXPECT_FALSE(Bool("isReloading"));
}

}  // namespace
}  // namespace hc::testing
