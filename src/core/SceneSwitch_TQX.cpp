/*
 * Steps the bar once per frame, so its length depends on the frame rate: 200 frames take about 3.3
 * s at 60.
 */
#include "core/SceneSwitch_TQX.h"

#include "core/FrameLoadingBar.h"
#include "platform/core/Engine.h"

namespace hc {

void SceneSwitch_TQX::Start() {
    Engine::Current().targetFrameRate = 60;
    StartCoroutine(Loading());
}

Task SceneSwitch_TQX::Loading() {
    FrameLoadingBar bar(FillBar);
    while (!bar.Step()) co_await WaitForNextFrame();
    Engine::Current().LoadScene("Menu");
}

}  // namespace hc
