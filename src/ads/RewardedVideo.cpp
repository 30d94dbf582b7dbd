/*
 * Picks a network for a rewarded video and turns the reported result into a log line and, when the
 * video finished, a reward.
 */
#include "ads/RewardedVideo.h"

#include "core/Data_TQX.h"
#include "platform/ads/AppLovin.h"
#include "platform/core/Log.h"

namespace hc::RewardedVideo {

void Request(std::function<void(ShowResult)> onResult) {
    // onResult goes only to the video service; on the other path it is dropped and never called.
    if (VideoAdService::IsReady(VideoAdService::kRewardedPlacement)) {
        VideoAdService::Show(VideoAdService::kRewardedPlacement, std::move(onResult));
    } else if (AppLovin::IsIncentInterstitialReady()) {
        AppLovin::ShowRewardedInterstitial();
    }
}

void HandleResult(ShowResult result, GrantOrder order) {
    switch (result) {
        case ShowResult::Failed:
            Log::Error("The ad failed to be shown.");
            break;
        case ShowResult::Skipped:
            Log::Info("The ad was skipped before reaching the end.");
            break;
        case ShowResult::Finished:
            // The two checks exclude each other, so a finished video pays once; the order only
            // decides whether the log line comes before or after the grant.
            if (order == GrantOrder::GrantThenLog) Data_TQX::RewardedAdWatched();
            Log::Info("The ad was successfully shown.");
            if (order == GrantOrder::LogThenGrant) Data_TQX::RewardedAdWatched();
            break;
    }
}

}  // namespace hc::RewardedVideo
