#pragma once
// Runs the tutorial's guide panel: types the current point's sentences one character every
// 0.01 s of game time, swaps the skip button for the continue button when a sentence is shown
// whole, and gives the player back the controls after the last sentence is confirmed.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace hc {

class UIText;

class GuidController : public Component {
  public:
    static constexpr float kLetterSeconds = 0.01f;

    std::vector<std::string> sentenceList;
    Ref<UIText> sentence;
    int turn = 0;
    Ref<GameObject> guidPannel;
    Ref<GameObject> mainControl;
    Ref<GameObject> player;  // found by the tag "Player" at start when not set
    Ref<GameObject> btnContinue;
    Ref<GameObject> btnSkip;
    Ref<GameObject> adscall;
    bool isSkip = false;

    void Start() override;
    void ShowText();
    Task PlayText(std::string story);
    // Bound to the panel's buttons.
    void ContinueButton();
    void skipBtn();
    void ExitButton();
    void Delay();

  private:
    void ReleasePlayer();
    // Each typing run has its own number, so a sentence started later stops an older one.
    int typing_ = 0;
};

}  // namespace hc
