/*
 * Plays the gameplay scene from load to game over, then exercises the driving controls on their
 * own. `GameFlowTest` builds a small scene whose `GameController` spawns the stored character and
 * the city, switches on the HUD, AI and camera, and later runs the timed game-over sequence.
 * `GameControlTest` needs no scene: it wires the managers by hand and calls the button handlers
 * directly. Time moves only through whole frames of 1/60 s, so delays are bracketed by stepping to
 * just before and just after them. Several of the objects are reached through static instances or
 * static fields, which is why the fixtures reset state first.
 */
#include "GameCoreFixture.h"
#include "ads/AdMob_TQX.h"
#include "core/AIContoller.h"
#include "core/GameControl.h"
#include "core/GameController.h"
#include "core/GlobalConstant.h"
#include "core/StatusInGame.h"
#include "hud/GameUI.h"
#include "platform/ads/AdCallLog.h"
#include "platform/math/Mathf.h"
#include "player/PlayerCamera.h"
#include "vehicles/VehicleCamera.h"

namespace hc::testing {
namespace {

// Supplies a scene with three characters, a spawn point and a city position, all at distinct
// coordinates so that a mixed-up reference shows in the results.
class GameFlowTest : public GameCoreFixture {
protected:
    // A gameplay scene like the real one: HUD and AI roots off, camera rig off until play starts.
    void BuildScene(Engine& e) {
        GameObject& hud = e.CreateGameObject("Canvas");
        hud.SetActive(false);
        auto& ui = hud.AddComponent<GameUI>();
        GameObject& gameOver = e.CreateGameObject("GameOver", &hud.transform());
        gameOver.SetActive(false);
        // The panel is a child of the inactive canvas and is switched off itself too, so turning
        // the HUD on does not reveal it.
        ui.panels.gameOver = gameOver;

        GameObject& ai = e.CreateGameObject("AIControl");
        ai.SetActive(false);

        GameObject& rig = e.CreateGameObject("Main Camera");
        rig.tag = "MainCamera";
        rig.SetActive(false);
        rig.AddComponent<PlayerCamera>();

        GameObject& spawn = e.CreateGameObject("Spawn");
        spawn.transform().SetPosition({12, 0.5f, -7});
        GameObject& envPos = e.CreateGameObject("EnvPos");
        envPos.transform().SetPositionAndRotation({100, 0, 50}, Rot::Euler(0, 90, 0));

        // The controller is already active when its fields are filled in below, so spawning has to
        // wait for a later step: right after `AddComponent` the character list is still empty.
        auto& controller = e.CreateGameObject("GameController").AddComponent<GameController>();
        for (int i = 0; i < 3; ++i) {
            // `i` is captured by value, so each builder keeps its own index after the loop has
            // ended.
            controller.player.push_back(MakeTemplate("Player" + std::to_string(i), [i](Engine& en) -> GameObject& {
                GameObject& p = en.CreateGameObject("Player" + std::to_string(i));
                p.tag = "Player";
                return p;
            }));
        }
        controller.Enviornment = MakeTemplate("City", [](Engine& en) -> GameObject& { return en.CreateGameObject("City"); });
        controller.position = &spawn.transform();
        controller.player_y = 135;
        controller.Canvas = hud;
        controller.AIControl = ai;
        controller.envPos = envPos;
        controller.camera = rig;
    }

    // Registers and loads the scene, then runs the one frame that brings play up. Preferences such
    // as "Player" must be stored before this call, because the character is chosen during that
    // frame.
    void LoadGameplay() {
        engine.RegisterScene("GamePlay", [this](Engine& e) { BuildScene(e); });
        engine.LoadScene("GamePlay");
        // Drops ad calls recorded so far, so the counts taken after this frame belong to this
        // scene load alone.
        AdCallLog::Take();
        engine.RunFrame(1.0f / 60);
    }
};

TEST_F(GameFlowTest, PlayStartsWithTheStoredCharacterAtTheSpawnPoint) {
    store.SetInt("Player", 2);
    LoadGameplay();

    GameObject* player = engine.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name, "Player2");
    EXPECT_TRUE(Vec::ApproxEqual(player->transform().Position(), {12, 0.5f, -7}));
    EXPECT_NEAR(player->transform().EulerAngles().y, 135, 1e-3);

    GameObject* city = engine.Find("City");
    ASSERT_NE(city, nullptr);
    EXPECT_TRUE(Vec::ApproxEqual(city->transform().Position(), {100, 0, 50}));
    EXPECT_NEAR(city->transform().EulerAngles().y, 90, 1e-3);

    // Both roots were built inactive, so finding them active shows that the start of play switched
    // them on.
    EXPECT_TRUE(engine.Find("Canvas")->ActiveSelf());
    EXPECT_TRUE(engine.Find("AIControl")->ActiveSelf());
    // The camera switched on after the player existed, so it found its target at creation.
    auto* camera = engine.FindObjectOfType<PlayerCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->target.Get(), &player->transform());
    EXPECT_EQ(GameController::Instance.Get(), engine.FindObjectOfType<GameController>());
}

TEST_F(GameFlowTest, BannerIsRequestedOncePerSceneLoad) {
    LoadGameplay();
    auto calls = AdCallLog::Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "admob.loadBanner"), 1);
    // `Take` has just emptied the call log, so the counts below cover the reload alone: one new
    // banner, and one removal of the banner from the first load.
    engine.ReloadScene();
    engine.RunFrame(1.0f / 60);
    calls = AdCallLog::Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "admob.loadBanner"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "admob.destroyBanner"), 1);  // the previous view
}

TEST_F(GameFlowTest, AStoredCharacterOutsideTheListPlaysCharacterZero) {
    // The scene offers characters 0 to 2, so 7 falls outside the list. Play must still start, with
    // character 0, and something must be logged about it.
    store.SetInt("Player", 7);
    LoadGameplay();
    ASSERT_NE(engine.FindWithTag("Player"), nullptr);
    EXPECT_EQ(engine.FindWithTag("Player")->name, "Player0");
    EXPECT_FALSE(log.Entries().empty());
}

// The steps add up to 2.9, 3.1, 5.9 and 6.1 seconds. The panel therefore appears within 0.1 s of
// the third second, and the reload is requested within 0.1 s of the sixth.
TEST_F(GameFlowTest, GameOverShowsThePanelAfterThreeSecondsAndReloadsAfterSix) {
    LoadGameplay();
    // Discards the request made by `LoadGameplay`, which would otherwise look like an early
    // reload.
    engine.TakeLoadRequests();
    GameController::Instance->GameOver();
    GameObject* panel = GameUI::Instance->panels.gameOver.Get();
    RunSeconds(2.9);
    EXPECT_FALSE(panel->ActiveSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(panel->ActiveSelf());
    RunSeconds(2.8);
    EXPECT_TRUE(engine.TakeLoadRequests().empty());
    RunSeconds(0.2);
    EXPECT_EQ(engine.TakeLoadRequests(), std::vector<std::string>{"GamePlay"});
}

TEST_F(GameFlowTest, StatusInGameReportsItsHealthAtCreation) {
    GameObject& car = engine.CreateGameObject("Car");
    // Kept inactive until `hp` is set, so that the component wakes with 250 and not its default.
    // No frame runs before the check: activation alone must publish the value.
    car.SetActive(false);
    car.AddComponent<StatusInGame>().hp = 250;
    car.SetActive(true);
    EXPECT_EQ(GlobalConstant::enemyHealth, 250);
}

// Wires the camera, the AI controller and the game control on one object, without a gameplay
// scene.
class GameControlTest : public GameCoreFixture {
protected:
    GameControlTest() {
        // `driving` is static and is not one of the `GlobalConstant` fields, so a value left by an
        // earlier test would otherwise carry over.
        GameControl::driving = false;
        GameObject& managers = engine.CreateGameObject("Managers");
        managers.SetActive(false);
        camera = &managers.AddComponent<VehicleCamera>();
        auto& ai = managers.AddComponent<AIContoller>();
        ai.vehicleCamera = camera;
        control = &managers.AddComponent<GameControl>();
        // Activated only once the AI controller holds its camera. `control` is not given a camera
        // here; it has to find it by itself, which the camera test asserts.
        managers.SetActive(true);
        engine.RunFrame(1.0f / 60);
    }
    VehicleCamera* camera;
    GameControl* control;
};

TEST_F(GameControlTest, EntryAndExitRequestsLockEachOtherOutForThreeSeconds) {
    control->GetInVehicle();
    EXPECT_TRUE(GameControl::driving);
    control->GetOutVehicle();
    EXPECT_TRUE(GameControl::driving);  // ignored inside the lock-out
    // 2.9 s is 174 frames, six short of the 180 that make three seconds, so the exit is still
    // refused.
    RunSeconds(2.9);
    control->GetOutVehicle();
    EXPECT_TRUE(GameControl::driving);
    RunSeconds(0.1 + 1.0 / 60);  // float frame times leave a residue that the next step clears
    EXPECT_EQ(control->drivingTimer, 0.0f);  // lands exactly on 0
    control->GetOutVehicle();
    EXPECT_FALSE(GameControl::driving);
}

TEST_F(GameControlTest, CameraSwitchCyclesThroughEveryViewAndBack) {
    GameObject& a = engine.CreateGameObject("ViewA");
    GameObject& b = engine.CreateGameObject("ViewB");
    // Two extra views plus the standard one at index 0 make three positions, so the index runs 1,
    // 2, 0 and then 1 again.
    camera->cameraSwitchView = {&a.transform(), &b.transform()};
    ASSERT_EQ(control->vehicleCamera.Get(), camera);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        control->CameraSwitch();
        seen.push_back(camera->Switch);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

// The handlers write static fields, which is why the results are read through the class. 0.75 and
// 0.25 are exact in binary, so comparing them for equality is sound.
TEST_F(GameControlTest, DrivingButtonsStoreTheirArgument) {
    control->VehicleAccelForward(0.75f);
    control->VehicleAccelBack(0.25f);
    control->VehicleSteer(-1);
    control->VehicleHandBrake(true);
    control->VehicleShift(true);
    control->Jumping();
    control->shootBtn();
    EXPECT_EQ(GameControl::accelFwd, 0.75f);
    EXPECT_EQ(GameControl::accelBack, 0.25f);
    EXPECT_EQ(GameControl::steerAmount, -1);
    EXPECT_TRUE(GameControl::brake && GameControl::shift && GameControl::jump && GameControl::isShooting);
    control->shootStop();
    EXPECT_FALSE(GameControl::isShooting);
}

}  // namespace
}  // namespace hc::testing
