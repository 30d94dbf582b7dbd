#pragma once
// The engine's video ad service: a default placement for interstitial videos and named
// placements for rewarded ones. Results and readiness come from the stand-in's behaviour.
#include <functional>
#include <string_view>

namespace hc {

enum class ShowResult { Failed, Skipped, Finished };

namespace VideoAdService {

inline constexpr std::string_view kRewardedPlacement = "rewardedVideo";

void Initialize(std::string_view gameId, bool testMode);
// An empty placement is the service's default placement.
bool IsReady(std::string_view placement = {});
// The result, when asked for, arrives on the main thread in a later frame.
void Show(std::string_view placement = {}, std::function<void(ShowResult)> resultCallback = {});
// Back to not initialised (tests).
void Reset();

}  // namespace VideoAdService
}  // namespace hc
