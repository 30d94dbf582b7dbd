#include "ads/VideoAdsController.h"

#include "ads/RewardedVideo.h"

namespace hc {

void VideoAdsController::ShowRewardedAd() {
    // One callback object for every request.
    static const std::function<void(ShowResult)> onResult = &VideoAdsController::HandleShowResult;
    RewardedVideo::Request(onResult);
}

void VideoAdsController::HandleShowResult(ShowResult result) {
    RewardedVideo::HandleResult(result);
}

}  // namespace hc
