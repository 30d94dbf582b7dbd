/*
 * Pauses the intro timeline when enabled; LoadScene then starts a coroutine that steps the bar
 * once a frame, opens play and stores the first-run value that SkipButtonControl::Start reads.
 */
#include "core/LevelLoader.h"

#include "core/Data.h"
#include "core/FrameLoadingBar.h"
#include "platform/anim/Timeline.h"
#include "platform/core/Engine.h"

namespace hc {

void LevelLoader::OnEnable() {
    if (timeline) timeline->Pause();
}

void LevelLoader::LoadScene() {
    if (loadingPannel) loadingPannel->SetActive(true);
    if (SkipButton) SkipButton->SetActive(false);
    StartCoroutine(Load());
}

Task LevelLoader::Load() {
    FrameLoadingBar bar(loagingBar);
    while (!bar.Step()) co_await WaitForNextFrame();
    Engine::Current().LoadScene("GamePlay");
    Data::Instance().SetFirstTimeRun(1);
}

}  // namespace hc
