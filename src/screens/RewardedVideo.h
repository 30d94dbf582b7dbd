#pragma once
// The rewarded-video request every menu screen carries: the engine's video service when its
// rewarded placement is ready (the result goes back to the screen's own HandleShowResult, if the
// screen still exists), else the second network's rewarded interstitial, which pays through its
// own event; else nothing.
#include "platform/ads/VideoAdService.h"
#include "platform/core/Ref.h"

namespace hc {

// The second network's rewarded interstitial, shown when it is ready; false when it is not.
bool ShowLovinRewarded();

template <class Screen>
void ShowRewardedVideo(Screen& screen) {
    if (VideoAdService::IsReady(VideoAdService::kRewardedPlacement)) {
        Ref<Screen> self = &screen;
        VideoAdService::Show(VideoAdService::kRewardedPlacement, [self](ShowResult result) {
            if (Screen* s = self.Get()) s->HandleShowResult(result);
        });
        return;
    }
    ShowLovinRewarded();
}

// Pays a finished video's reward code and logs the result.
void PayRewardedVideo(ShowResult result);

}  // namespace hc
