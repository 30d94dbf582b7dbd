// The main menu's buttons, quality and volume, the rewarded video for coins, the gliding camera
// and the full-screen key.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/InputService.h"
#include "platform/math/Mathf.h"
#include "platform/render/Screen.h"
#include "screens/AppController_TQX.h"
#include "screens/FullScreenOption.h"

namespace hc::testing {

// Adds only a clean-up step to MenuFixture, which already resets the constants, the quality level
// and the preferences around each test.
class MainMenuTest : public MenuFixture {
  protected:
    // The listener volume is static, so the value that the slider test leaves behind would
    // otherwise carry over into whichever test runs next in the same process.
    ~MainMenuTest() override { AudioListener::volume = 1; }
};

TEST_F(MainMenuTest, OpeningTheMenuEndsAtHighQualityWithOnlyTheHighButtonOpaque) {
    // Level 0 is set first, so the 5 read below can only come from the menu's own creation steps
    // inside BuildMenu.
    QualitySettings::SetQualityLevel(0);
    BuildMenu();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    EXPECT_EQ(menu->lowQualBtn->color.a, 0.45f);
    EXPECT_EQ(menu->midQualBtn->color.a, 0.45f);
    EXPECT_EQ(menu->highQualBtn->color.a, 1.0f);
    EXPECT_EQ(Screen::sleepTimeout, Screen::kNeverSleep);
}

TEST_F(MainMenuTest, QualityButtonsSetTheirLevelAndChangeOnlyTheAlphaOfTheButtons) {
    BuildMenu();
    struct Case {
        const char* name;
        int level;
        float low, mid, high;
    };
    // Each case holds the name passed to BtnClick, the expected level, and the three alphas in
    // low, mid, high order. The levels are 0, 1 and 5, so a level is not the button's position in
    // the row.
    for (const Case& c : {Case{"LowQuality", 0, 1, 0.45f, 0.45f}, Case{"MidQuality", 1, 0.45f, 1, 0.45f},
                          Case{"HighQuality", 5, 0.45f, 0.45f, 1}}) {
        SCOPED_TRACE(c.name);
        menu->BtnClick(c.name);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(menu->lowQualBtn->color.a, c.low);
        EXPECT_EQ(menu->midQualBtn->color.a, c.mid);
        EXPECT_EQ(menu->highQualBtn->color.a, c.high);
        // The fixture gives each button a blue of 0.6. Finding it unchanged shows that a click
        // rewrites the alpha and leaves the rest of the colour alone.
        EXPECT_EQ(menu->midQualBtn->color.b, 0.6f);
    }
}

TEST_F(MainMenuTest, StartingOverErasesProgressBeforeTheSelectionShowsWhileContinueKeepsIt) {
    Data& data = Data::Instance();
    data.SetCoins(900);
    data.SetPurchasedPlayer(2);
    data.SetAmmo(40);
    BuildMenu();

    // This click only opens the question. Nothing is erased before btnYes, which is why the 900
    // coins are still there after btnNo.
    menu->BtnClick("btnPlay");
    EXPECT_TRUE(lostData->ActiveSelf());
    menu->BtnClick("btnNo");
    EXPECT_FALSE(lostData->ActiveSelf());
    EXPECT_EQ(data.GetCoins(), 900);

    menu->BtnClick("btnPlay");
    menu->BtnClick("btnYes");
    // The selection wrote its balance when it opened: the erased one.
    EXPECT_EQ(selection->totalCoins->text, "0");
    EXPECT_TRUE(selectionPanel->ActiveSelf());
    EXPECT_FALSE(mainMenu->ActiveSelf());
    EXPECT_FALSE(lostData->ActiveSelf());
    EXPECT_EQ(data.getAmmo(), 0);
    EXPECT_EQ(data.GetPurchasedPlayer(), 2) << "owned characters stay";

    // The balance changes while the selection is open. The text must go from "0" to "300" when
    // PlayPrevious opens it again, so the selection has to read the coins anew and not keep what
    // it showed before.
    data.SetCoins(300);
    // The same name leads back from the selection here and from the settings in the next test, so
    // BtnClick has to close both panels for it.
    menu->BtnClick("btnBackSetting");
    EXPECT_FALSE(selectionPanel->ActiveSelf());
    EXPECT_TRUE(mainMenu->ActiveSelf());
    menu->BtnClick("PlayPrevious");
    EXPECT_EQ(selection->totalCoins->text, "300");
    EXPECT_EQ(data.GetCoins(), 300);
}

TEST_F(MainMenuTest, SettingsOpenAndCloseAndUnknownNamesDoNothing) {
    BuildMenu();
    menu->BtnClick("btnSetting");
    EXPECT_TRUE(settings->ActiveSelf());
    EXPECT_FALSE(mainMenu->ActiveSelf());
    // Names are matched exactly, including case: "btnsetting" is not "btnSetting". A name without
    // a match leaves the open panel as it is.
    for (const char* name : {"", "btnNothing", "btnsetting"}) menu->BtnClick(name);
    EXPECT_TRUE(settings->ActiveSelf());
    menu->BtnClick("btnBackSetting");
    EXPECT_FALSE(settings->ActiveSelf());
    EXPECT_TRUE(mainMenu->ActiveSelf());
}

TEST_F(MainMenuTest, TheVolumeSliderDrivesTheListenerEveryFrame) {
    BuildMenu();
    // The slider starts at 1. Each value is checked after a Frame(), since the menu hands it to
    // the listener in its per-frame step.
    menu->soundBar->SetValue(0);
    Frame();
    EXPECT_EQ(AudioListener::volume, 0.0f);
    menu->soundBar->SetValue(0.3f);
    Frame();
    EXPECT_EQ(AudioListener::volume, 0.3f);
}

TEST_F(MainMenuTest, OnlyAFinishedVideoPaysTheMenuCoins) {
    BuildMenu();
    menu->BtnWatchVideo();
    // The menu's button leaves 7 in watchVideo, while the character selection's own video button
    // leaves 5, so the two requests can be told apart.
    EXPECT_EQ(GlobalConstant::watchVideo, 7);
    // The results are passed in directly. The balance is compared after both unpaid ones, so
    // neither may add anything before Finished brings 500.
    menu->HandleShowResult(ShowResult::Skipped);
    menu->HandleShowResult(ShowResult::Failed);
    EXPECT_EQ(Data::Instance().GetCoins(), 0);
    menu->HandleShowResult(ShowResult::Finished);
    EXPECT_EQ(Data::Instance().GetCoins(), 500);
}

TEST_F(MainMenuTest, TheMenuCameraClosesAFrameTimeFractionOfTheGapEachFrame) {
    GameObject& target = engine.CreateGameObject("Target");
    target.transform().SetPositionAndRotation({10, 0, 0}, Rot::Euler(0, 90, 0));
    auto& glide = engine.CreateGameObject("Camera").AddComponent<MainMenuCamera>();
    glide.target = &target.transform();
    glide.speed = 2;
    engine.RunFrame(0.1f);
    EXPECT_NEAR(glide.transform().Position().x, 2.0f, 1e-5f);  // 0.1 s x 2 of 10
    engine.RunFrame(0.1f);
    // The second step takes the same 0.2 of what is left, 10 - 2 = 8, and so moves 1.6. A fixed
    // step per frame would have given 4.0.
    EXPECT_NEAR(glide.transform().Position().x, 3.6f, 1e-5f);
    // Two steps of 0.2 leave 0.8 x 0.8 = 0.64 of the turn, so about 0.36 x 90 = 32 degrees are
    // done. The wide bounds leave room for the way the rotation is interpolated.
    EXPECT_GT(Rot::Angle(glide.transform().Rotation(), kIdentity), 20.0f);
    EXPECT_LT(Rot::Angle(glide.transform().Rotation(), kIdentity), 40.0f);
}

TEST_F(MainMenuTest, F5SwitchesBetweenTheDisplaysFullScreenAndA1280By720Window) {
    Screen::Reset();
    // The display gets a width other than 1280, so that the full-screen size and the window size
    // cannot be mistaken for each other.
    Screen::SetDisplayResolution({1920, 1080});
    auto& input = engine.AddService<InputService>();
    engine.CreateGameObject("Options").AddComponent<FullScreenOption>();
    input.TapKey(KeyCode::F5);
    Frame();
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::width(), 1920);
    input.TapKey(KeyCode::F5);
    Frame();
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    // Screen is static as well, so the sizes set here must not reach the next test.
    Screen::Reset();
}

TEST_F(MainMenuTest, DesignSizesScaleToTheScreenAndBack) {
    Screen::Reset();
    Screen::SetSize(1920, 1080);
    // These numbers fit a design size of 1280 by 720: 1920 / 1280 and 1080 / 720 are both 1.5, so
    // 640 becomes 960 and 360 becomes 540. The getR pair divides by the same factor and undoes the
    // getM pair.
    EXPECT_FLOAT_EQ(AppController_TQX::getMWidth(640), 960);
    EXPECT_FLOAT_EQ(AppController_TQX::getMHeight(360), 540);
    EXPECT_FLOAT_EQ(AppController_TQX::getRWidth(960), 640);
    EXPECT_FLOAT_EQ(AppController_TQX::getRHeight(540), 360);
    Screen::Reset();
}

}  // namespace hc::testing
