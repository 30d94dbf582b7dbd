/*
 * Passes a video's result on to the ads controller, which handles it.
 */
#include "screens/RewardedVideo.h"

#include "ads/VideoAdsController.h"

namespace hc {

bool ShowLovinRewarded() { return false; }

void PayRewardedVideo(ShowResult result) { VideoAdsController::HandleShowResult(result); }

}  // namespace hc
