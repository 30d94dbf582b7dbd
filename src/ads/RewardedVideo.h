#pragma once
// The rewarded-video request and its result, shared by every screen that trades a video for a
// reward. The reward paid is the one GlobalConstant::watchVideo names when the video finishes.
#include <functional>

#include "platform/ads/VideoAdService.h"

namespace hc::RewardedVideo {

// The engine's video service if it has a rewarded video, else the second network's rewarded
// interstitial (it pays through its own event), else nothing at all.
void Request(std::function<void(ShowResult)> onResult);

enum class GrantOrder { GrantThenLog, LogThenGrant };
void HandleResult(ShowResult result, GrantOrder order = GrantOrder::GrantThenLog);

}  // namespace hc::RewardedVideo
