/*
 * Drives the menu by button name: BtnClick finds the name in a table of small actions that switch
 * panels, set the graphics quality or open a store page. Awake goes through the same table to
 * select high quality, and Update copies the sound slider to the global volume each frame.
 * Optional panels, buttons and sounds are checked before use, so a scene may leave them unset.
 */
#include "screens/MainMenu.h"

#include <functional>
#include <unordered_map>

#include "ads/RewardedVideo.h"
#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "hud/SoundManger.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/net/UrlOpener.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "screens/ObjectSelection.h"

namespace hc {

namespace {

void MainMenuShow(const Ref<GameObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

}  // namespace

void MainMenu::Awake() {
    qualityLevel = QualitySettings::GetQualityLevel();
    QualitySettings::SetQualityLevel(2, true);
    // Must be found before the BtnClick call below, because SetQuality plays the click sound
    // through it.
    soundManager = Engine::Current().FindObjectOfType<SoundManger>();
    Screen::sleepTimeout = Screen::kNeverSleep;
    // Replaces the level 2 set above with level 5 and highlights the matching button.
    BtnClick("HighQuality");
    if (soundManager) soundManager->MainMenuSound();
}

void MainMenu::Update() {
    qualityLevel = QualitySettings::GetQualityLevel();
    if (soundBar) AudioListener::volume = soundBar->value();
}

void MainMenu::Click() {
    if (soundManager) soundManager->BtnClickSound();
}

// The three alphas mark the choice: the callers pass 1 for the selected button and 0.45 for the
// other two.
void MainMenu::SetQuality(int level, float low, float mid, float high) {
    QualitySettings::SetQualityLevel(level, true);
    Click();
    if (lowQualBtn) lowQualBtn->SetAlpha(low);
    if (midQualBtn) midQualBtn->SetAlpha(mid);
    if (highQualBtn) highQualBtn->SetAlpha(high);
}

void MainMenu::BtnClick(std::string name) {
    using Action = void (*)(MainMenu&);
    // Built once, on the first call. The lambdas capture nothing and receive the menu as an
    // argument, so the table also serves a later MainMenu object.
    static const std::unordered_map<std::string, Action> actions = {
        {"btnPlay",
         [](MainMenu& m) {
             // Nothing is deleted yet: this only opens the question that btnYes and btnNo answer,
             // with the main menu still active behind it.
             MainMenuShow(m.lostDataPannel, true);
             m.Click();
         }},
        {"btnSetting",
         [](MainMenu& m) {
             MainMenuShow(m.mainMenu, false);
             MainMenuShow(m.settingPannel, true);
             m.Click();
         }},
        {"LowQuality", [](MainMenu& m) { m.SetQuality(0, 1, 0.45f, 0.45f); }},
        {"MidQuality", [](MainMenu& m) { m.SetQuality(1, 0.45f, 1, 0.45f); }},
        {"HighQuality", [](MainMenu& m) { m.SetQuality(5, 0.45f, 0.45f, 1); }},
        {"PlayPrevious",
         [](MainMenu& m) {
             // Opens the same selection as btnYes but keeps the stored progress.
             MainMenuShow(m.selectionPannel, true);
             MainMenuShow(m.mainMenu, false);
             m.Click();
             if (m.selection) m.selection->ResetCameraPos();
         }},
        {"btnYes",
         [](MainMenu& m) {
             // Progress goes before the selection shows, so it opens on the fresh balance.
             Data::Instance().DeleteData();
             MainMenuShow(m.selectionPannel, true);
             MainMenuShow(m.mainMenu, false);
             if (m.selection) m.selection->ResetCameraPos();
             MainMenuShow(m.lostDataPannel, false);
             m.Click();
         }},
        {"btnNo",
         [](MainMenu& m) {
             // Closing the question is enough, because btnPlay never hid the main menu.
             MainMenuShow(m.lostDataPannel, false);
             m.Click();
         }},
        {"btnBackSetting",
         [](MainMenu& m) {
             // Hides both the settings and the selection panel, so the same button name leads back
             // to the menu from either.
             MainMenuShow(m.settingPannel, false);
             MainMenuShow(m.mainMenu, true);
             MainMenuShow(m.selectionPannel, false);
             m.Click();
         }},
        {"btnRateUs", [](MainMenu& m) { UrlOpener::Open(m.RateUsUrl()); }},
    };
    auto it = actions.find(name);
    // An unknown name is ignored, without a click sound.
    if (it != actions.end()) it->second(*this);
}

void MainMenu::BtnWatchVideo() {
    ShowRewardedAd();
    GlobalConstant::watchVideo = 7;
}

void MainMenu::ShowRewardedAd() {
    // The result may arrive after this screen is gone. Capturing a Ref instead of the raw pointer
    // lets the callback notice that and drop the result.
    Ref<MainMenu> self = this;
    RewardedVideo::Request([self](ShowResult result) {
        if (MainMenu* screen = self.Get()) screen->HandleShowResult(result);
    });
}

void MainMenu::HandleShowResult(ShowResult result) {
    RewardedVideo::HandleResult(result);
}

void MainMenu::MoreGames() {
    UrlOpener::Open(MoreGamesUrl());
}

std::string MainMenu::RateUsUrl() const {
    // The path begins with a slash, so storeAddress must not end in one, and packageId is appended
    // without escaping.
    return storeAddress + "/store/apps/details?id=" + packageId;
}

std::string MainMenu::MoreGamesUrl() const {
    return storeAddress + "/store/apps/developer?id=" + developerId;
}

}  // namespace hc
