/*
 * Switches panels on and off in answer to buttons, or loads another scene. Activating a panel is
 * what sets off the components on it, so each button works by changing active states alone. Panels
 * left unassigned are skipped.
 */
#include "ads/AdsTestScreens.h"

#include "platform/core/Engine.h"

namespace hc {

namespace {
void AdsTestSetActive(const Ref<GameObject>& panel, bool active) {
    if (panel) panel->SetActive(active);
}
}  // namespace

void AdsTest_TQX::BtnMainMenu() {
    AdsTestSetActive(MainMenuPannel, true);
    AdsTestSetActive(selectionPannel, false);
}

void AdsTest_TQX::BtnSelection() {
    AdsTestSetActive(selectionPannel, true);
    AdsTestSetActive(MainMenuPannel, false);
}

void AdsTest_TQX::BtnGamePlay() {
    Engine::Current().LoadScene("GamePlay");
}

// Hides gameOn but leaves the other result panels as they are; they close together in
// HideResultPanels, on the way back.
void GamePlayTest_TQX::ShowOnly(const Ref<GameObject>& panel) {
    AdsTestSetActive(panel, true);
    AdsTestSetActive(gameOn, false);
}

void GamePlayTest_TQX::HideResultPanels() {
    AdsTestSetActive(gameOverPannel, false);
    AdsTestSetActive(gameSuccessPannel, false);
    AdsTestSetActive(pasuePannel, false);
}

void GamePlayTest_TQX::btnPause() {
    ShowOnly(pasuePannel);
}
void GamePlayTest_TQX::btnGameOver() {
    ShowOnly(gameOverPannel);
}
void GamePlayTest_TQX::btnGameSuccess() {
    ShowOnly(gameSuccessPannel);
}

void GamePlayTest_TQX::btnBack() {
    HideResultPanels();
    AdsTestSetActive(gameOn, true);
}

void GamePlayTest_TQX::btnBackMainMenu() {
    HideResultPanels();
    // Loads by build index here, where BtnGamePlay loads by name.
    Engine::Current().LoadScene(1);
}

}  // namespace hc
