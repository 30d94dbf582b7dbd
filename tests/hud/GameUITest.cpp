/*
 * Drives the HUD, the dashboard readings and the map dragger, most of it through a live Engine.
 * The fixture wires a hidden canvas, shows it and runs one frame; its tests then set
 * GlobalConstant flags or call button handlers, let frames pass where the HUD reacts per frame,
 * and check panels, clock, volume and counters. Those flags, the time scale, the listener volume
 * and the preference store are process-wide, so state can cross from one test to the next unless
 * it is reset.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "core/GlobalConstantFields.h"
#include "hud/GameUI.h"
#include "hud/HudDashboard.h"
#include "hud/MoveMap.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputService.h"
#include "platform/render/Camera.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

namespace hc {

class GameUITest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 50;  // a whole number of frames per second

    GameUITest() {
        ResetGlobalConstants();
        Time::setTimeScale(1);
        AudioListener::volume = 1;
        PlayerPrefs::Use(&prefs);
        // Set before the canvas goes live, because start-up moves the stored rounds into play: 30
        // here becomes an ammoCount of 30 and a store of 0.
        Data::Instance().SetAmmo(30);
        GameObject& root = engine.CreateGameObject("Canvas");
        // The canvas stays inactive while the HUD is wired, so its creation code does not meet
        // null panel pointers.
        root.SetActive(false);
        hud = &root.AddComponent<GameUI>();
        hud->panels.pausePannel = Panel("pausePannel");
        hud->panels.AmmoOutPannel = Panel("AmmoOutPannel");
        hud->panels.gameOver = Panel("gameOver");
        hud->panels.playerControl = Panel("playerControl", true);
        hud->panels.vehicleControl = Panel("vehicleControl");
        hud->panels.mainPannel = Panel("mainPannel", true);
        hud->panels.helpPannel = Panel("helpPannel");
        hud->panels.bigMap = Panel("bigMap");
        hud->panels.miniMap = Panel("miniMap", true);
        hud->panels.ShopButton = Panel("ShopButton");
        hud->vehicleUI.musicOnbtn = Panel("musicOnbtn");
        hud->vehicleUI.musicOffbtn = Panel("musicOffbtn", true);
        hud->panels.AmmoText = &engine.CreateGameObject("AmmoText").AddComponent<UIText>();
        hud->panels.money = &engine.CreateGameObject("money").AddComponent<UIText>();
        hud->staminaBar = Bar("staminaBar");
        hud->healthBar = Bar("healthBar");
        GameObject& mapCamera = engine.CreateGameObject("bigMapView");
        mapCamera.transform().SetPosition({10, 150, -20});
        hud->mapUI.bigMapView = &mapCamera.AddComponent<Camera>();
        hud->mapUI.bigMapView->orthographicSize = -340;
        hud->mapUI.bigMapViewCamera = mapCamera;
        root.SetActive(true);
        Frame();
    }
    // The body runs before the members are destroyed, so the global preference pointer is dropped
    // while prefs still exists. A test that ended in a pause would otherwise hand a time scale and
    // volume of 0 to the next one.
    ~GameUITest() override {
        Time::setTimeScale(1);
        AudioListener::volume = 1;
        PlayerPrefs::Use(nullptr);
    }

    GameObject* Panel(const char* name, bool shown = false) {
        GameObject& panel = engine.CreateGameObject(name);
        panel.SetActive(shown);
        return &panel;
    }
    UISlider* Bar(const char* name) {
        auto& bar = engine.CreateGameObject(name).AddComponent<UISlider>();
        // The maximum goes first so that 100 is already within the bar's range when it is written.
        bar.maxValue = 100;
        bar.SetValue(100);
        return &bar;
    }
    void Frame() { engine.RunFrame(kFrame); }
    // Runs whole frames, rounded to the nearest: 2.9 s is 145 frames. The added 0.5 keeps a
    // quotient just under a whole number from losing a frame in the cast.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) Frame();
    }
    float Stamina() const { return hud->staminaBar->value(); }

    // Declared before engine so that it outlives the engine and its objects, since members die in
    // reverse order.
    MemoryStore prefs;
    Engine engine;
    GameUI* hud = nullptr;
};

TEST_F(GameUITest, AmmunitionMovesIntoPlayAndBackOnPauseAndGameOver) {
    EXPECT_EQ(GlobalConstant::ammoCount, 30);
    EXPECT_EQ(Data::Instance().getAmmo(), 0);
    EXPECT_EQ(hud->panels.AmmoText->text, "30");
    GlobalConstant::ammoCount = 25;
    hud->btnClick("btnPause");
    EXPECT_EQ(Data::Instance().getAmmo(), 25);
    // Changed after the pause saved 25. Finding 7 in the store at the end shows that a later write
    // took the new count and that resuming did not load the old one.
    GlobalConstant::ammoCount = 7;
    hud->btnClick("btnResume");
    GlobalConstant::isGameOver = true;
    Frame();
    EXPECT_EQ(Data::Instance().getAmmo(), 7);
}

TEST_F(GameUITest, PauseStopsTimeAndMutesUntilResume) {
    hud->btnClick("btnPause");
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(AudioListener::volume, 0);
    EXPECT_TRUE(GlobalConstant::isPause);
    EXPECT_TRUE(hud->panels.pausePannel->ActiveSelf());
    Frame();  // the HUD keeps updating while time stands still
    hud->btnClick("btnResume");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(AudioListener::volume, 1);
    EXPECT_FALSE(GlobalConstant::isPause);
    EXPECT_FALSE(hud->panels.pausePannel->ActiveSelf());
}

// A per-frame check notices the flag and hides the controls in that same frame. The waits of 2.9 s
// and 0.2 s bracket the three-second delay from both sides.
TEST_F(GameUITest, GameOverHidesTheControlsAndShowsItsPanelThreeSecondsLater) {
    GlobalConstant::isGameOver = true;
    Frame();
    EXPECT_FALSE(hud->panels.playerControl->ActiveSelf());
    Seconds(2.9f);
    EXPECT_FALSE(hud->panels.gameOver->ActiveSelf());
    Seconds(0.2f);
    EXPECT_TRUE(hud->panels.gameOver->ActiveSelf());
}

// The drain is 0.2 per frame: 50 frames take 10 off the full bar and leave 90, and the next 475
// would take 95, so the bar reaches 0.
TEST_F(GameUITest, SprintDrainsStaminaAndStartsTheBreathingCueOnce) {
    CaptureSink log;
    GlobalConstant::isFastRunnig = true;
    Seconds(1);
    EXPECT_NEAR(Stamina(), 100 - 50 * 0.2f, 1e-3f);
    EXPECT_NEAR(GlobalConstant::playerStamina, Stamina() + 0.2f, 1e-3f);  // read before the frame's drain
    Seconds(9.5f);
    EXPECT_EQ(Stamina(), 0);  // the bar stops at its minimum
    GlobalConstant::isFastRunnig = false;
    hud->staminaBar->SetValue(100);
    // No frame runs between the two writes to the flag, so the HUD sees one unbroken sprint whose
    // bar was refilled. Six seconds drain 60 of the 100, and the cue must not sound again.
    GlobalConstant::isFastRunnig = true;
    Seconds(6);
    const auto cues = std::count_if(log.Entries().begin(), log.Entries().end(),
                                    [](const LogEntry& e) { return e.text == "SoundPlay"; });
    EXPECT_EQ(cues, 1);
}

// The refill comes as a lump, not a gradual climb: 45 is unchanged after 4.9 s and is 55 by 5.1 s.
TEST_F(GameUITest, StaminaRefillsTenEveryFiveSecondsUpToTheFullBar) {
    hud->staminaBar->SetValue(45);
    Seconds(4.9f);
    EXPECT_EQ(Stamina(), 45);
    Seconds(0.2f);
    EXPECT_EQ(Stamina(), 55);
    GlobalConstant::isFastRunnig = true;  // no refill while sprinting
    hud->staminaBar->SetValue(90);
    GlobalConstant::isFastRunnig = false;
    Time::setTimeScale(0);  // nor while the world is frozen
    Seconds(10);
    EXPECT_EQ(Stamina(), 90);
    Time::setTimeScale(1);
    // Ten more would make 105, so this start value exercises the upper stop at 100.
    hud->staminaBar->SetValue(95);
    Seconds(5);
    EXPECT_EQ(Stamina(), 100);
    Seconds(5);
    EXPECT_EQ(Stamina(), 100);
}

// The HUD clears the one-shot isAmmoOut flag and turns it into a lasting pause. Choosing the video
// restarts time before a result arrives, and the rounds come with the Finished result, not with
// the click.
TEST_F(GameUITest, OutOfAmmoFreezesTheWorldUntilAChoiceAndAFinishedVideoPaysTenRounds) {
    GlobalConstant::ammoCount = 0;
    GlobalConstant::isAmmoOut = true;
    Frame();
    EXPECT_FALSE(GlobalConstant::isAmmoOut);
    EXPECT_TRUE(GlobalConstant::isPause);
    EXPECT_TRUE(hud->panels.AmmoOutPannel->ActiveSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    hud->btnClick("btnWatchVideo");
    EXPECT_EQ(GlobalConstant::watchVideo, 6);
    EXPECT_FALSE(hud->panels.AmmoOutPannel->ActiveSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(GlobalConstant::isPause);
    hud->HandleShowResult(ShowResult::Skipped);
    EXPECT_EQ(GlobalConstant::ammoCount, 0);
    hud->HandleShowResult(ShowResult::Finished);
    EXPECT_EQ(GlobalConstant::ammoCount, 10);
}

TEST_F(GameUITest, BigMapOpensOverThePlayAndKeepsItsZoomInRange) {
    hud->ShowBigMap(true);
    EXPECT_TRUE(GlobalConstant::isPause);
    EXPECT_TRUE(hud->panels.bigMap->ActiveSelf());
    EXPECT_TRUE(hud->mapUI.bigMapViewCamera->ActiveSelf());
    EXPECT_FALSE(hud->panels.miniMap->ActiveSelf());
    EXPECT_FALSE(hud->panels.playerControl->ActiveSelf());
    Camera& view = *hud->mapUI.bigMapView;
    // The steps overshoot in both directions, and the size carries over from one to the next. The
    // range is checked after a frame, once both the call and the update have had their turn.
    for (float step : {5000.0f, -100.0f, -90000.0f}) {
        hud->MapSize(step);
        Frame();
        EXPECT_GE(view.orthographicSize, GameUI::kBigMapSizeMin);
        EXPECT_LE(view.orthographicSize, GameUI::kBigMapSizeMax);
    }
    EXPECT_FALSE(hud->panels.playerControl->ActiveSelf());  // the open map keeps the controls away
    view.transform().SetPosition({500, 150, 500});
    hud->ShowBigMap(false);
    EXPECT_EQ(view.transform().Position(), (Vector3{10, 150, -20}));
    EXPECT_FALSE(GlobalConstant::isPause);
    EXPECT_TRUE(hud->panels.miniMap->ActiveSelf());
}

TEST_F(GameUITest, ShopButtonFollowsTheGunShopPointAndOtherButtonsDoTheirPart) {
    GlobalConstant::isOnGunShopingPoint = true;
    // Hidden by hand to show whether the HUD touches it: at the shop it is left alone, and leaving
    // the shop brings it back.
    hud->panels.playerControl->SetActive(false);
    Frame();
    EXPECT_TRUE(hud->panels.ShopButton->ActiveSelf());
    EXPECT_FALSE(hud->panels.playerControl->ActiveSelf());  // left as it was at the shop
    GlobalConstant::isOnGunShopingPoint = false;
    Frame();
    EXPECT_FALSE(hud->panels.ShopButton->ActiveSelf());
    EXPECT_TRUE(hud->panels.playerControl->ActiveSelf());

    hud->btnClick("btnHelp");
    EXPECT_TRUE(GlobalConstant::isPause);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(hud->panels.mainPannel->ActiveSelf());
    hud->btnClick("btnGotIt");
    EXPECT_TRUE(hud->panels.mainPannel->ActiveSelf());
    hud->btnClick("btnChangeMusicOff");
    // Pressed twice because the handler must set a state, not flip one; a toggle would end with
    // musicOffbtn showing again.
    hud->btnClick("btnChangeMusicOff");
    EXPECT_TRUE(hud->vehicleUI.musicOnbtn->ActiveSelf());
    EXPECT_FALSE(hud->vehicleUI.musicOffbtn->ActiveSelf());
    hud->btnClick("btnNothing");
    hud->btnClick("");
    EXPECT_FALSE(GlobalConstant::isPause);
    EXPECT_EQ(Time::timeScale(), 1);
}

// The needle turns 0.05 degrees per rpm around a zero at 3500, so 5300 rpm gives 90; 9000 rpm
// would give 275 and is held at 90. Speeds are cut toward zero, not rounded.
TEST(HudDashboardTest, GearLabelsFollowTheGearboxAndTheNeedleSweepsWithRpm) {
    using HudDashboard::Reading;
    struct Case {
        Reading reading;
        const char* text;
    };
    // An automatic reads N when barely moving, even in gear 2 at speed 0.5, while a manual reads N
    // from its neutral flag. Otherwise gear 0 reads R and the rest print their number.
    const Case cases[] = {
        {{.speed = 30, .gear = 2, .automatic = true}, "2"},
        {{.speed = 30, .gear = 0, .automatic = true}, "R"},
        {{.speed = 0.5f, .gear = 2, .automatic = true}, "N"},
        {{.gear = 3, .automatic = false, .neutral = true}, "N"},
        {{.gear = 3, .automatic = false}, "3"},
        {{.gear = 0, .automatic = false}, "R"},
    };
    for (const Case& c : cases) EXPECT_EQ(HudDashboard::GearOf(c.reading).text, c.text);
    EXPECT_EQ(HudDashboard::GearOf({.speed = 30, .gear = 2}).color, (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(HudDashboard::TachometerAngle(0), -175);
    EXPECT_FLOAT_EQ(HudDashboard::TachometerAngle(3500), 0);
    EXPECT_FLOAT_EQ(HudDashboard::TachometerAngle(5300), 90);
    EXPECT_FLOAT_EQ(HudDashboard::TachometerAngle(9000), 90);
    EXPECT_EQ(HudDashboard::SpeedText(87.9f), "87");
    EXPECT_EQ(HudDashboard::SpeedText(-3.7f), "-3");
}

TEST(MoveMapTest, OpeningCentresOnTheIconAndADragMovesTheCameraAgainstThePointer) {
    Engine engine;
    InputService& input = engine.AddService<InputService>();
    GameObject& icon = engine.CreateGameObject("PlayerMapIcon");
    icon.transform().SetPosition({40, 75, -60});
    // This static outlives the test's engine, so it is cleared at the end rather than left
    // referring to a destroyed icon.
    GameUI::instPlayerIcon = icon;
    GameObject& view = engine.CreateGameObject("bigMapView");
    view.transform().SetPosition({0, 150, 0});
    GameObject& panel = engine.CreateGameObject("bigMap");
    // Opening the panel is what centres the camera, so it stays closed until the mover has one.
    panel.SetActive(false);
    auto& mover = panel.AddComponent<MoveMap>();
    mover.bigMapView = &view.AddComponent<Camera>();
    panel.SetActive(true);
    EXPECT_EQ(view.transform().Position(), (Vector3{40, 150, -60}));  // over the icon, at its own height

    // A frame consumes this first motion before the press, so the drag measures only the next
    // move.
    input.MouseMove({100, 100});
    engine.RunFrame(1.0f / 60);
    mover.OnMouseDown();
    input.MouseMove({120, 90});  // right and down: "Mouse X" 2, "Mouse Y" -1
    engine.RunFrame(1.0f / 60);
    mover.OnMouseDrag();
    // The camera moves 25 units per axis unit with the sign reversed: 2 gives -50 on x, and -1
    // gives +25 on z.
    EXPECT_EQ(view.transform().Position(), (Vector3{40 - 50, 150, -60 + 25}));
    engine.RunFrame(1.0f / 60);  // no motion: the drag keeps what it gathered
    mover.OnMouseDrag();
    EXPECT_EQ(view.transform().Position(), (Vector3{40 - 50, 150, -60 + 25}));
    GameUI::instPlayerIcon = nullptr;
}

}  // namespace hc
