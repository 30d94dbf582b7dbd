#include "core/SkipButtonControl.h"

#include "core/Data.h"
#include "platform/anim/Timeline.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIImage.h"

namespace hc {

void SkipButtonControl::Start() {
    // The very first intro cannot be skipped.
    if (skipButton) skipButton->SetActive(Data::Instance().GetFirestTimeRun() != 0);
}

void SkipButtonControl::LoadScene() {
    if (skipButton) skipButton->SetActive(false);
    if (loadingPannel) loadingPannel->SetActive(true);
    isLoading = true;
    if (timeline) timeline->Pause();
}

void SkipButtonControl::Update() {
    if (!isLoading) return;
    // Without its bar the skip loads at once rather than never.
    if (loagingBar) loagingBar->SetFillAmount(loagingBar->fillAmount() + 0.01f);
    if (!loagingBar || loagingBar->fillAmount() >= 0.8f) {
        isLoading = false;
        Engine::Current().LoadScene("GamePlay");
        Data::Instance().SetFirstTimeRun(1);
    }
}

}  // namespace hc
