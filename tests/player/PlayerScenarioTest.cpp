// Play on foot in a small scene: a quay, a harbour basin, a money bag, the camera rig and a player
// equipped as in the game, driven through the same inputs a player (or a script) uses.
#include "PlayerFixture.h"
#include "content/characters/PlayerTemplates.h"
#include "content/effects/EffectTemplates.h"
#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "core/StatusInGame.h"
#include "platform/input/TouchControls.h"
#include "platform/packages/GunUnit.h"
#include "platform/packages/HeadLookController.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/physics/SphereCollider.h"
#include "player/FightController.h"
#include "player/FireButtonHandler.h"
#include "player/GameGunUnit.h"
#include "player/GameWeaponLauncher.h"
#include "player/HealthController.h"
#include "player/ThirdPersonUserControl.h"

namespace hc::testing {
namespace {

class PlayerScenarioTest : public PlayerFixture {
  protected:
    // Puts the whole scene together and must run before a test uses `player`, `rig` or `parts`.
    // With `templateBody` the player is a character template that is instantiated first and
    // equipped afterwards; otherwise the fixture supplies one already equipped.
    void Build(ControlMode mode = ControlMode::simple, bool templateBody = false) {
        AddGameControl(mode);
        engine.Instantiate(*EffectTemplates::Pool());
        AddFloor({0, -0.5f, 0}, {40, 1, 40});  // the quay ends at z = 20
        // The harbour: a pool volume over the basin and the solid water surface below it.
        GameObject& pool = AddWall({0, -1, 40}, {40, 3, 38}, "pool");
        // As a trigger the volume lets the player fall in and still reports the contact. It covers
        // z 21 to 59 (centre 40, depth 38), so it begins one unit past the edge of the quay.
        pool.GetComponent<BoxCollider>()->isTrigger = true;
        AddWall({0, -3, 40}, {40, 1, 40}, "Water");
        GameObject& bag = AddWall({0, 0.5f, 6}, {0.6f, 1, 0.6f}, "money");
        bag.name = "MoneyBag";
        // A trigger again, so the bag is collected by walking through it and does not block the
        // way.
        bag.GetComponent<BoxCollider>()->isTrigger = true;

        rig = &AddCamera({0, 2, -4}, 0);
        // The rig stays off while the scene parts are attached to it and the player is made, and
        // is switched on again below.
        rig->SetActive(false);
        parts = AddPlayerSceneParts(engine, *rig, mode);
        if (templateBody) {
            player = &engine.Instantiate(*PlayerTemplates()[0], {0, 0.02f, 0}, kIdentity);
            EquipPlayer(engine, *player);
        } else {
            player = &AddEquippedPlayer();
        }
        rig->SetActive(true);  // as the start of play does once the player exists
        Frames(2);
    }
    GameWeaponLauncher* Launcher() const { return player->GetComponentInChildren<GameWeaponLauncher>(true); }
    // Game time from now until `condition` holds (negative when it did not within `limit`).
    double SecondsUntil(const std::function<bool()>& condition, double limit = 10) {
        const double start = Now();
        // The condition is tested before the first frame, so 0 means it held already and -1 means
        // time ran out. Callers pick their check accordingly: GE 0 accepts an immediate hit, GT 0
        // insists that time passed. A hit is seen at a frame boundary, so the result can be up to
        // one frame late.
        while (!condition()) {
            if (Now() - start > limit) return -1;
            Frames(1);
        }
        return Now() - start;
    }

    GameObject* rig = nullptr;
    GameObject* player = nullptr;
    PlayerSceneParts parts;
};

TEST_F(PlayerScenarioTest, HeldPunchKeyAttacksForThePunchWindowThenPunchesAgain) {
    Build();
    input->KeyEvent(KeyCode::X, true);
    ASSERT_GE(SecondsUntil([] { return GlobalConstant::isAttack; }, 0.1), 0);
    EXPECT_TRUE(player->GetComponent<Animator>()->GetBool("isPunch"));
    // Timing starts at the frame in which the attack was first seen, not at the key event.
    const double window = SecondsUntil([] { return !GlobalConstant::isAttack; });
    // The small tolerance absorbs rounding in the summed frame times. The upper bound allows one
    // frame, because the end of the window is noticed only after a frame has run.
    EXPECT_GE(window, 1.4 - 1e-4);
    EXPECT_LT(window, 1.4 + dt);
    // Still held: the next punch starts on the first physics step after the stop.
    const double gap = SecondsUntil([] { return GlobalConstant::isAttack; }, 0.1);
    EXPECT_GE(gap, 0);
    // At most one physics step of 0.02 s passes before the new punch, plus the frame that reveals
    // it.
    EXPECT_LE(gap, 0.02 + dt);
}

TEST_F(PlayerScenarioTest, HeldFireWaitsOutTheFirstShotDelayThenSpendsRounds) {
    // The stored numbers are gun indices: item 1 is the model expected at GunsObjects[1] below.
    Data::Instance().SetPurchasedItemList({1});
    Build();
    GlobalConstant::ammoCount = 30;
    input->TapKey(KeyCode::B);  // into shooting mode
    Frames(3);
    ASSERT_TRUE(GlobalConstant::isShootControlOn);
    ASSERT_TRUE(player->GetComponent<ThirdPersonUserControl>()->GunsObjects[1]->ActiveSelf());
    input->KeyEvent(KeyCode::V, true);
    const double first = SecondsUntil([] { return GlobalConstant::ammoCount < 30; });
    // Strictly more than 0.8 s, since the held time has to pass the delay and not merely start it.
    // The same check rejects the -1 of a timeout.
    EXPECT_GT(first, 0.8);
    EXPECT_LE(first, 0.8 + 2 * dt);
    EXPECT_TRUE(GlobalConstant::runOnFire);
    RunSeconds(1);
    // From 30 rounds, fewer than 25 left means at least six are gone, the delayed first shot
    // included.
    EXPECT_LT(GlobalConstant::ammoCount, 25);  // the SMG keeps firing at its own rate
    EXPECT_TRUE(GlobalConstant::shootPos);
    EXPECT_TRUE(player->GetComponent<Animator>()->GetBool("isShooting"));
}

TEST_F(PlayerScenarioTest, FiringWithAnEmptyCountRaisesAmmoOut) {
    Data::Instance().SetPurchasedItemList({0});
    Build();
    GlobalConstant::ammoCount = 0;
    input->TapKey(KeyCode::B);
    Frames(3);
    input->KeyEvent(KeyCode::V, true);
    // A single frame is enough here: an empty count is reported on the first attempt, without
    // waiting out the 0.8 s first-shot delay.
    Frames(1);
    EXPECT_TRUE(GlobalConstant::isAmmoOut);
    EXPECT_EQ(GlobalConstant::ammoCount, 0);
}

TEST_F(PlayerScenarioTest, WalkingIntoTheHarbourEndsPlayTwoSecondsAfterTheWater) {
    Build();
    input->SetAxisOverride("Vertical", 1);
    // Fog is the first sign of the water. The limit is raised to 20 s because the player has to
    // walk the 20 units to the edge of the quay first.
    const double toWater = SecondsUntil([] { return RenderSettings::fog; }, 20);
    ASSERT_GT(toWater, 0);
    // The volume starts at z = 21, so fog seen far short of that would have come from something
    // other than the harbour.
    EXPECT_GT(player->transform().Position().z, 19);
    // Play must still be running when the fog appears; the two seconds are counted from this
    // moment.
    EXPECT_FALSE(GlobalConstant::isGameOver);
    const double wait = SecondsUntil([] { return GlobalConstant::isGameOver; });
    EXPECT_GE(wait, 2 - dt);
    EXPECT_LT(wait, 2 + dt);
}

TEST_F(PlayerScenarioTest, WalkingOverTheMoneyBagPaysOneOfTheAmounts) {
    Build();
    // Set after Build, so 1000 is the balance at the moment the walk begins and the difference
    // below is the bag's payment alone.
    Data::Instance().SetCoins(1000);
    input->SetAxisOverride("Vertical", 1);
    // Zero would mean that the bag was missing from the start, a negative value that the walk did
    // not collect it within 10 s.
    ASSERT_GT(SecondsUntil([this] { return engine.Find("MoneyBag") == nullptr; }), 0);
    const int gained = Data::Instance().GetCoins() - 1000;
    EXPECT_TRUE(gained == 100 || gained == 250 || gained == 50) << gained;
}

TEST_F(PlayerScenarioTest, ShotAppliedByTheAimRayKillsTheTargetInFront) {
    Data::Instance().SetPurchasedItemList({3});
    Build();
    // The block covers x 0.4 to 1.4 and y 0 to 3.2, so it stands on the ground slightly to the
    // right of the x = 0 line.
    GameObject& target = AddWall({0.9f, 1.6f, 12}, {1, 3.2f, 1}, "Human");
    auto& status = target.AddComponent<StatusInGame>();
    status.hp = 100;
    GlobalConstant::ammoCount = 10;
    input->TapKey(KeyCode::B);
    Frames(3);
    input->KeyEvent(KeyCode::V, true);
    // The lower bound ties the kill to a shot made after the first-shot delay, and it also fails
    // on the -1 returned after 3 s.
    ASSERT_GT(SecondsUntil([&] { return status.hp <= 0; }, 3), 0.8);
    EXPECT_LT(GlobalConstant::ammoCount, 10);
    EXPECT_TRUE(parts.camera->humanFront);
}

TEST_F(PlayerScenarioTest, ControllerWalksAndPunchesInKeyboardMode) {
    Build();
    input->GamepadConnected(true);
    // The stick is not released again, so the punch and the aim below are tested while the player
    // is walking.
    input->GamepadAxisEvent(GamepadAxis::LeftY, 1);
    RunSeconds(1);
    EXPECT_GT(player->transform().Position().z, 1);
    input->GamepadButtonEvent(GamepadButton::X, true);
    Frames(3);
    EXPECT_TRUE(GlobalConstant::isAttack);
    // The right trigger aims.
    input->GamepadAxisEvent(GamepadAxis::RightTrigger, 1);
    Frames(3);
    EXPECT_TRUE(GlobalConstant::shootPos);
    // Letting the trigger back to 0 has to lower the aim without any other input.
    input->GamepadAxisEvent(GamepadAxis::RightTrigger, 0);
    Frames(3);
    EXPECT_FALSE(GlobalConstant::shootPos);
}

TEST_F(PlayerScenarioTest, TouchModePlaysFromTheOnScreenZones) {
    Data::Instance().SetPurchasedItemList({1});
    Build(ControlMode::touch);
    TouchControls* touch = parts.touchControls;
    ASSERT_NE(touch, nullptr);
    ASSERT_TRUE(touch->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(touch->Zone(2)->enabled);  // the shoot button: the player owns a gun
    // Touches the middle of a zone on a 1280 by 720 screen. The finger rests for two frames before
    // it lifts and two more pass afterwards, so press and release are both stepped before the
    // caller checks anything.
    const auto tap = [&](const char* zone) {
        const Vector2 at = TouchControls::ToScreen(touch->Zone(zone)->rect, 1280, 720).center();
        input->TouchBegin(9, at);
        Frames(2);
        input->TouchEnd(9, at);
        Frames(2);
    };
    tap("punch");
    EXPECT_TRUE(GlobalConstant::isAttack);
    // Longer than the 1.4 s punch window, so the attack is over before the mode changes.
    RunSeconds(1.5);
    tap("SwichControlShoot");
    EXPECT_TRUE(GlobalConstant::isShootControlOn);
    // Zone 0 belongs to the shooting layout and zone 5 to the fighting layout, so this pair shows
    // that the two were swapped.
    EXPECT_TRUE(touch->Zone(0)->enabled);
    EXPECT_FALSE(touch->Zone(5)->enabled);
    // The stick walks the player.
    const Vector2 stick = TouchControls::ToScreen(touch->Zone("Move")->rect, 1280, 720).center();
    // A finger id other than the 9 used by the taps. The touch lands in the centre and is stepped
    // for one frame before it moves, so the move counts as a drag of 100 pixels upward, which
    // walks the player forward.
    input->TouchBegin(4, stick);
    Frames(1);
    input->TouchMove(4, stick + Vector2{0, 100});
    RunSeconds(1);
    EXPECT_GT(player->transform().Position().z, 1);
}

TEST_F(PlayerScenarioTest, KeyboardModeSwitchesTheTouchZonesOff) {
    Build(ControlMode::simple);
    // The controls are created in keyboard mode too; it is their object that is switched off.
    ASSERT_NE(parts.touchControls, nullptr);
    EXPECT_FALSE(parts.touchControls->gameObject().ActiveSelf());
}

// A template brings components of its own, so equipping has to reuse or replace them without
// leaving doubles. The exact counts below would expose a second copy.
TEST_F(PlayerScenarioTest, EquippingATemplateCharacterKeepsItsBodyAndGivesItTheGameRules) {
    Build(ControlMode::simple, true);
    // One of each, whatever the template brought.
    EXPECT_EQ(player->GetComponents<ThirdPersonCharacter>().size(), 1u);
    EXPECT_EQ(player->GetComponents<HeadLookController>().size(), 1u);
    EXPECT_EQ(player->GetComponents<Animator>().size(), 1u);
    GameWeaponLauncher* launcher = Launcher();
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->isPlayer);
    EXPECT_EQ(player->GetComponentsInChildren<WeaponLauncher>(true).size(), 1u);
    ASSERT_EQ(launcher->GunCount(), 5);
    // The search goes by the base type and the cast checks the real one, so a plain gun unit left
    // over from the template would fail here.
    for (GunUnit* gun : player->GetComponentsInChildren<GunUnit>(true)) {
        EXPECT_NE(dynamic_cast<GameGunUnit*>(gun), nullptr);
        EXPECT_FALSE(gun->isAIGun);
    }
    EXPECT_TRUE(launcher->Gun(0)->isPistol);
    const auto& guns = player->GetComponent<ThirdPersonUserControl>()->GunsObjects;
    ASSERT_EQ(guns.size(), 5u);
    for (const auto& gun : guns) {
        ASSERT_TRUE(gun);
        // Play starts in fist-fight mode, so none of the five models may be showing.
        EXPECT_FALSE(gun->ActiveSelf());
    }
    // The template's striking volumes are used as they are.
    int organs = 0;
    for (Collider* c : player->GetComponentsInChildren<Collider>(true))
        organs += c->gameObject().CompareTag("fightingOrgan");
    EXPECT_EQ(organs, 4);
    // The effect position is the first child of the body, which makes the order of the children
    // matter when equipment is added.
    EXPECT_EQ(player->GetComponent<HealthController>()->particlePos.Get(), player->transform().GetChild(0));
    // And it plays.
    input->KeyEvent(KeyCode::X, true);
    Frames(3);
    EXPECT_TRUE(GlobalConstant::isAttack);
}

// Here the body has been active for a frame before it is equipped, so the wiring cannot rely on
// all components being present when the body first starts. This test builds its own small scene
// and leaves the fixture members null.
TEST_F(PlayerScenarioTest, EquippingABuiltCharacterLateStillWiresEverything) {
    AddGameControl(ControlMode::simple);
    AddFloor();
    AddCamera();
    GameObject& body = AddBody();
    Frames(1);
    ASSERT_TRUE(body.ActiveInHierarchy());
    EquipPlayer(engine, body);
    // Equipping must hand the body back active, even if it is switched off along the way.
    EXPECT_TRUE(body.ActiveInHierarchy());
    Frames(2);
    EXPECT_EQ(body.GetComponent<ThirdPersonUserControl>()->GunsObjects.size(), 5u);
    auto* launcher = body.GetComponentInChildren<GameWeaponLauncher>(true);
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->GunCount(), 5);
    // The fire button must drive the very launcher that sits on this body, so the pointers are
    // compared.
    EXPECT_EQ(body.GetComponent<FireButtonHandler>()->launcher.Get(), launcher);
    // Z attacks as well and raises the same flag as X.
    input->KeyEvent(KeyCode::Z, true);
    Frames(3);
    EXPECT_TRUE(GlobalConstant::isAttack);
}

}  // namespace
}  // namespace hc::testing
