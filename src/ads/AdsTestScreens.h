#pragma once
// Two hand-driven test screens for the ad locations: panels switched by buttons, so the
// sequencers on them can be exercised without playing.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hc {

class AdsTest_TQX : public Component {
  public:
    Ref<GameObject> MainMenuPannel;
    Ref<GameObject> selectionPannel;

    void BtnMainMenu();
    void BtnSelection();
    void BtnGamePlay();
};

class GamePlayTest_TQX : public Component {
  public:
    Ref<GameObject> pasuePannel;
    Ref<GameObject> gameOverPannel;
    Ref<GameObject> gameSuccessPannel;
    Ref<GameObject> gameOn;

    void btnPause();
    void btnGameOver();
    void btnGameSuccess();
    void btnBack();
    void btnBackMainMenu();

  private:
    void ShowOnly(const Ref<GameObject>& panel);
    void HideResultPanels();
};

}  // namespace hc
