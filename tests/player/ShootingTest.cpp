/*
 * Checks firing, ammunition, reloading and gun switching on a body that carries a launcher and
 * bare gun units. For the player, key and touch input runs through the fire handler to the
 * launcher and on to the gun in hand; AI guns are fired by calling the launcher directly. Results
 * are read from the units' shot counts and from the GlobalConstant flags that these parts share.
 * Tests that need owned guns store them before Build, while the round count and the first-shot
 * timer are set after it.
 */
#include "PlayerFixture.h"
#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "platform/input/TouchControls.h"
#include "player/FireButtonHandler.h"
#include "player/GameGunUnit.h"
#include "player/GameWeaponLauncher.h"
#include "player/ShootingController.h"

namespace hc::testing {
namespace {

// Gun numbers are positions in `units`, and they match the numbers that the launcher and
// CurrrentGun use.
class ShootingTest : public PlayerFixture {
  protected:
    // A player (or AI character) with `guns` gun units under its launcher.
    void Build(ControlMode mode, int guns = 1, bool player = true) {
        control = &AddGameControl(mode);
        AddCamera();
        owner = &AddBody();
        // The new tag turns the body into an ordinary character; the launcher and gun flags below
        // must agree with it.
        if (!player) owner->tag = "Human";
        GameObject& weapons = engine.CreateGameObject("Weapons", &owner->transform());
        launcher = &weapons.AddComponent<GameWeaponLauncher>();
        launcher->isPlayer = player;
        for (int i = 0; i < guns; ++i) {
            auto& gun = engine.CreateGameObject("Gun" + std::to_string(i), &weapons.transform())
                            .AddComponent<GameGunUnit>();
            gun.fireRate = 0.1f;
            gun.isAIGun = !player;
            // Build appends without clearing, so a test that builds more than once empties `units`
            // first, or index 0 would still be the earlier gun.
            units.push_back(&gun);
        }
        // AI characters get no fire handler, so input does not reach their guns and a test has to
        // call LaunchWeapon itself.
        if (player) owner->AddComponent<FireButtonHandler>();
        Frames(1);
    }
    int Shots(int gun = 0) const { return units[static_cast<size_t>(gun)]->ShotsLaunched(); }
    // Holds the fire key until the first shot; returns the frames it took (0: none within 3 s).
    int FramesToFirstShot() {
        const int before = Shots();
        // The key is still down on return. A caller that wants to measure a second wait must
        // release it first.
        input->KeyEvent(KeyCode::V, true);
        for (int n = 1; n <= static_cast<int>(3 / dt); ++n) {
            Frames(1);
            if (Shots() > before) return n;
        }
        return 0;
    }

    GameControl* control = nullptr;
    GameObject* owner = nullptr;
    GameWeaponLauncher* launcher = nullptr;
    std::vector<GameGunUnit*> units;
};

// The parameter is the frame time in seconds, since the delay adds up held frames and must come
// out the same at any rate.
class FirstShotDelayTest : public ShootingTest, public ::testing::WithParamInterface<float> {};

TEST_P(FirstShotDelayTest, NothingLeavesUntilTheHeldFrameTimesPassTheDelay) {
    // Set before Build, so the scene runs at this frame time from its first frame.
    dt = GetParam();
    Build(ControlMode::simple);
    GlobalConstant::ammoCount = 10;
    const int n = FramesToFirstShot();
    ASSERT_GT(n, 0);
    // The held attempts' frame times add up to just past 0.8 s.
    EXPECT_GT(n * dt, 0.8f - 1e-4f);
    EXPECT_LE((n - 1) * dt, 0.8f + 1e-4f);
    EXPECT_EQ(GlobalConstant::ammoCount, 9);
    EXPECT_TRUE(GlobalConstant::isFireing);
    EXPECT_TRUE(GlobalConstant::runOnFire);

    // A release and a new press restart the wait.
    input->KeyEvent(KeyCode::V, false);
    Frames(2);
    // While the key is up the timer goes back to the full delay, so held time is not carried over
    // to the next press.
    EXPECT_FLOAT_EQ(GlobalConstant::firtFireTime, FireButtonHandler::kFirstShotDelay);
    // The same frame times are summed from the same start, so the count must match exactly.
    EXPECT_EQ(FramesToFirstShot(), n);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FirstShotDelayTest, ::testing::Values(1.0f / 50, 1.0f / 60, 1.0f / 30));

TEST_F(ShootingTest, AtFiftyFramesASecondTheFirstShotTakesAboutFortyFrames) {
    dt = 1.0f / 50;
    Build(ControlMode::simple);
    GlobalConstant::ammoCount = 5;
    const int n = FramesToFirstShot();
    // 40 frames of 0.02 s are just 0.8 s, and rounding decides whether the 40th or the 41st frame
    // passes it.
    EXPECT_GE(n, 40);
    EXPECT_LE(n, 41);
}

TEST_F(ShootingTest, LastRoundFiresThenAnEmptyCountSetsAmmoOutWithoutFiring) {
    Build(ControlMode::simple);
    GlobalConstant::ammoCount = 1;
    ASSERT_GT(FramesToFirstShot(), 0);
    EXPECT_EQ(GlobalConstant::ammoCount, 0);
    // Taken after the last shot, so the final check shows that refused attempts cost the magazine
    // nothing either.
    const int magazine = units[0]->ammo;
    // Reaching zero does not raise the flag. It takes the next attempt, made a frame later because
    // the key is still held.
    EXPECT_FALSE(GlobalConstant::isAmmoOut);
    Frames(1);
    EXPECT_TRUE(GlobalConstant::isAmmoOut);
    RunSeconds(1);
    EXPECT_EQ(Shots(), 1);
    EXPECT_EQ(units[0]->ammo, magazine);
}

TEST_F(ShootingTest, AIGunsIgnoreTheSharedCountAndTheDelay) {
    Build(ControlMode::simple, 1, false);
    GlobalConstant::ammoCount = 0;
    // Called directly and without any wait, so a shot at this point proves that neither the delay
    // nor the zero count holds back an AI gun.
    launcher->LaunchWeapon(0);
    EXPECT_EQ(Shots(), 1);
    EXPECT_FALSE(GlobalConstant::isAmmoOut);
    EXPECT_FALSE(GlobalConstant::isFireing);
    EXPECT_FALSE(GlobalConstant::runOnFire);
    // During a tutorial text AI fire requests are refused.
    GlobalConstant::isguide = true;
    // Longer than the gun's 0.1 fire rate, so the refusal that follows comes from the tutorial
    // flag and not from the gap between shots.
    RunSeconds(0.5);
    launcher->LaunchWeapon(0);
    EXPECT_EQ(Shots(), 1);
}

// The parameter is the reload time in seconds.
class ReloadTest : public ShootingTest, public ::testing::WithParamInterface<float> {};

TEST_P(ReloadTest, EmptiedMagazineReloadsAndTheFlagLastsTheReloadTime) {
    Build(ControlMode::simple);
    // Three rounds empty the magazine quickly, and setting the maximum too makes 3 the amount that
    // a reload restores.
    units[0]->ammo = units[0]->ammoMax = 3;
    units[0]->reloadTime = GetParam();
    GlobalConstant::ammoCount = 100;
    GlobalConstant::firtFireTime = -1;  // past the first-shot delay
    input->KeyEvent(KeyCode::V, true);
    // The cap of 300 frames keeps a gun that does not fire from looping forever; the assertion
    // after it reports that case.
    for (int i = 0; i < 300 && units[0]->ammo > 0; ++i) Frames(1);
    ASSERT_EQ(units[0]->ammo, 0);
    // Released before the reload ends, so the full magazine and the count of 97 below are not
    // disturbed by further shots.
    input->KeyEvent(KeyCode::V, false);
    // The flag is not up yet in the frame that fired the last round; the gun raises it in the next
    // one.
    EXPECT_FALSE(GlobalConstant::isReloadingTime);
    Frames(1);
    ASSERT_TRUE(GlobalConstant::isReloadingTime);
    const double start = Now();
    while (GlobalConstant::isReloadingTime && Now() - start < 5) Frames(1);
    EXPECT_NEAR(Now() - start, GetParam(), dt + 1e-4);
    EXPECT_EQ(units[0]->ammo, 3);
    // 100 less the three rounds fired: refilling the magazine takes nothing from the shared count.
    EXPECT_EQ(GlobalConstant::ammoCount, 97);  // the shared count does not skip or refill a reload
}

INSTANTIATE_TEST_SUITE_P(ReloadTimes, ReloadTest, ::testing::Values(0.5f, 1.2f, 2.0f));

// Switching follows the order of the purchase list, not the gun numbers. Starting on 2 in the list
// 2, 0, 5, three switches give 0, then 5, then wrap around to 2.
TEST_F(ShootingTest, SwitchCyclesTheOwnedGunsAndCurrentGunFollows) {
    Data::Instance().SetPurchasedItemList({2, 0, 5});
    Build(ControlMode::simple, 6);
    // The position in the owned list and the current weapon are set as a pair, position 0 being
    // gun 2, so that the first switch moves on to gun 0.
    launcher->ownedPosition = 0;
    launcher->SetCurrentWeapon(2);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        launcher->SwitchWeapon();
        seen.push_back(GlobalConstant::CurrrentGun);
        EXPECT_EQ(launcher->currentWeapon, GlobalConstant::CurrrentGun);
        // The current gun changes at once, but the units' active flags are compared only after a
        // frame has run.
        Frames(1);
        for (int g = 0; g < 6; ++g)
            EXPECT_EQ(units[static_cast<size_t>(g)]->active, g == GlobalConstant::CurrrentGun);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 5, 2}));
}

TEST_F(ShootingTest, HoldingTheSwitchKeySwitchesEveryFrameAndRaisesTheFlag) {
    Data::Instance().SetPurchasedItemList({0, 1});
    Build(ControlMode::simple, 2);
    // The key acts for as long as it is down: with two guns the first frame goes from 0 to 1 and
    // the second back to 0.
    input->KeyEvent(KeyCode::Q, true);
    Frames(1);
    EXPECT_TRUE(GlobalConstant::isSwitchButtonPress);
    EXPECT_EQ(GlobalConstant::CurrrentGun, 1);
    Frames(1);
    EXPECT_EQ(GlobalConstant::CurrrentGun, 0);
}

// No purchase is stored, so there is no owned gun to move to and both indices stay at 0.
TEST_F(ShootingTest, WithoutAnOwnedGunASwitchDoesNothing) {
    Build(ControlMode::simple, 2);
    launcher->SwitchWeapon();
    EXPECT_EQ(launcher->currentWeapon, 0);
    EXPECT_EQ(GlobalConstant::CurrrentGun, 0);
}

TEST_F(ShootingTest, GunsRestWhilePausedInATutorialOrAfterPlay) {
    for (bool* flag : {&GlobalConstant::isguide, &GlobalConstant::isPause, &GlobalConstant::isGameOver}) {
        units.clear();
        Build(ControlMode::simple);
        // An empty magazine would normally start a reload, which leaves the raised flag as the one
        // thing that holds it back.
        units[0]->ammo = 0;
        *flag = true;
        Frames(5);
        EXPECT_FALSE(units[0]->reloading);
        EXPECT_FALSE(GlobalConstant::isReloadingTime);
        *flag = false;
        Frames(1);
        EXPECT_TRUE(units[0]->reloading);
        // Lowered by hand, because the reload just started has raised it and the next round
        // expects it to be down.
        GlobalConstant::isReloadingTime = false;
    }
}

TEST_F(ShootingTest, LauncherCopiesThePistolFlagAndTakesTheFirstGunOnEnteringShootMode) {
    // Gun 1 comes first in the list, so taking the first owned gun differs from taking the lowest
    // index.
    Data::Instance().SetPurchasedItemList({1, 0});
    Build(ControlMode::simple, 2);
    units[1]->isPistol = true;
    // This is a request flag: the launcher acts on it once and lowers it again.
    GlobalConstant::isChangeControllToFire = true;
    Frames(1);
    EXPECT_FALSE(GlobalConstant::isChangeControllToFire);
    EXPECT_EQ(launcher->currentWeapon, 1);
    EXPECT_TRUE(units[1]->active);
    EXPECT_FALSE(units[0]->active);
    Frames(1);  // the flag follows the gun in hand from the next pass on
    EXPECT_TRUE(GlobalConstant::isPistol);
}

TEST_F(ShootingTest, DrivingShootButtonFiresTheCurrentGun) {
    Data::Instance().SetPurchasedItemList({0});
    Build(ControlMode::simple);
    GlobalConstant::ammoCount = 5;
    GameControl::isShooting = true;
    // The fire key is up, so the first-shot delay rearms every frame and holds these shots too.
    RunSeconds(0.5);
    EXPECT_EQ(Shots(), 0);
    GlobalConstant::ammoCount = 5;
    input->KeyEvent(KeyCode::V, true);
    // About 0.2 s of this second is left after the first-shot delay, enough for two shots at a
    // fire rate of 0.1.
    RunSeconds(1);
    // The flag is static and would outlive this test, so it is lowered before the last check.
    GameControl::isShooting = false;
    EXPECT_GE(Shots(), 2);
}

TEST_F(ShootingTest, TouchFireWorksOnlyInShootingMode) {
    Build(ControlMode::touch);
    GlobalConstant::ammoCount = 5;
    GlobalConstant::firtFireTime = -1;
    input->SetTouchButton("Fire1", true);
    Frames(5);
    EXPECT_EQ(Shots(), 0);
    EXPECT_FLOAT_EQ(GlobalConstant::firtFireTime, -1);  // not even rearmed outside shooting mode
    // The button is still held from before. Turning the mode on is enough to fire in the next
    // frame, as the timer at -1 is already past the delay.
    GlobalConstant::isShootControlOn = true;
    Frames(1);
    EXPECT_EQ(Shots(), 1);
    input->SetTouchButton("Fire1", false);
    Frames(2);
    // Inside shooting mode a release does rearm the delay, unlike outside it.
    EXPECT_FLOAT_EQ(GlobalConstant::firtFireTime, FireButtonHandler::kFirstShotDelay);
}

TEST_F(ShootingTest, TouchSwitchButtonSwitchesOncePerPress) {
    Data::Instance().SetPurchasedItemList({0, 1, 2});
    Build(ControlMode::touch, 3);
    GlobalConstant::isShootControlOn = true;
    input->SetTouchButton("switchGun", true);
    Frames(4);
    input->SetTouchButton("switchGun", false);
    Frames(1);
    EXPECT_EQ(GlobalConstant::CurrrentGun, 1);
    EXPECT_TRUE(GlobalConstant::isSwitchButtonPress);
}

TEST_F(ShootingTest, PlayerLauncherRevealsTheShootButtonOnlyForAGunOwner) {
    for (bool owns : {false, true}) {
        SCOPED_TRACE(owns);
        Data::Instance().SetPurchasedItemList(owns ? std::vector<int>{3} : std::vector<int>{});
        auto& touch = engine.CreateGameObject("Touch").AddComponent<TouchControls>();
        // Nine zones give the indices 0 to 8 that the game layout uses; index 2 is the shoot
        // button.
        for (int i = 0; i < 9; ++i) touch.AddButton("zone" + std::to_string(i), {0, 0, 10, 10});
        // The button starts hidden and disabled, so if it shows later the launcher must have
        // revealed it.
        touch.SetZoneHidden(2, true);
        touch.SetZoneEnabled(2, false);
        Frames(1);
        units.clear();
        Build(ControlMode::touch);
        EXPECT_EQ(touch.Zone(2)->hidden, !owns);
        EXPECT_EQ(touch.Zone(2)->enabled, owns);
        // Removed, with a frame to let it go, so that the next round does not find these controls
        // beside its own.
        engine.Destroy(touch.gameObject());
        Frames(1);
    }
}

TEST_F(ShootingTest, KeyFThrowsOneProjectilePerPressThatGoesAfterTwoSeconds) {
    Build(ControlMode::touch);
    auto& shooter = owner->AddComponent<ShootingController>();
    shooter.bulletTemplate = MakeTemplate("Ball", [](Engine& e) -> GameObject& {
        GameObject& ball = e.CreateGameObject("Ball");
        auto& body = ball.AddComponent<Rigidbody>();
        // Gravity would bend the flight and spoil the velocity check below.
        body.useGravity = false;
        return ball;
    });
    Frames(1);
    input->TapKey(KeyCode::F);
    Frames(1);
    EXPECT_EQ(engine.FindObjectsOfType<Rigidbody>().size(), 2u);  // the player and one ball
    GameObject* ball = engine.Find("Ball");
    ASSERT_NE(ball, nullptr);
    // The ball leaves along the camera's view at the shooter's speed, whichever way the body
    // faces.
    const Vector3 forward = engine.Find("Main Camera")->transform().Forward();
    EXPECT_TRUE(Vec::ApproxEqual(ball->GetComponent<Rigidbody>()->velocity, forward * shooter.speed));
    Frames(3);
    // Still two bodies after three more frames: one press makes one ball.
    EXPECT_EQ(engine.FindObjectsOfType<Rigidbody>().size(), 2u);
    RunSeconds(2);
    EXPECT_EQ(engine.Find("Ball"), nullptr);
}

}  // namespace
}  // namespace hc::testing
