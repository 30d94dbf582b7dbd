/*
 * Plays simulated video ads and reports how they ended. Initialize must come first: until then
 * IsReady is false and Show reports Failed. Readiness, duration and the rewarded outcome come from
 * AdBehaviour, and results are posted through AdEvents instead of being handed over directly by
 * Show.
 */
#include "platform/ads/VideoAdService.h"

#include <string>

#include "platform/ads/AdCallLog.h"
#include "platform/ads/AdEvents.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdSteering.h"

namespace hc::VideoAdService {

namespace {
constexpr std::string_view kVideoNetwork = "video";

bool& VideoInitialized() {
    static bool initialized = false;
    return initialized;
}

ShowResult VideoResultOf(std::string_view text) {
    if (text == "finished") return ShowResult::Finished;
    if (text == "skipped") return ShowResult::Skipped;
    // Any other text, an empty one included, counts as a failure.
    return ShowResult::Failed;
}

// Shared by IsReady and Show without recording, so a Show leaves no isReady entry in the trace.
bool VideoReadyNow(std::string_view placement) {
    if (!VideoInitialized()) return false;
    const AdNetworkBehaviour& behaviour = AdBehaviour::Of(kVideoNetwork);
    return placement == kRewardedPlacement ? behaviour.rewardedReady
                                           : behaviour.InterstitialReadyAt(placement);
}
}  // namespace

void Initialize(std::string_view /*gameId*/, bool testMode) {
    // The game id is deployment configuration: it stays out of the trace.
    AdCallLog::Record(kVideoNetwork, "initialize", testMode ? "test" : "");
    VideoInitialized() = true;
}

bool IsReady(std::string_view placement) {
    AdCallLog::Record(kVideoNetwork, "isReady", placement);
    return VideoReadyNow(placement);
}

void Show(std::string_view placement, std::function<void(ShowResult)> resultCallback) {
    AdCallLog::Record(kVideoNetwork, "show", placement);
    const AdNetworkBehaviour& behaviour = AdBehaviour::Of(kVideoNetwork);
    const bool rewarded = placement == kRewardedPlacement;
    const ShowResult result = rewarded ? VideoResultOf(behaviour.rewardedResult) : ShowResult::Finished;
    // Without a callback nothing is posted.
    auto report = [resultCallback = std::move(resultCallback)](ShowResult r) {
        if (resultCallback) AdEvents::Post([resultCallback, r] { resultCallback(r); });
    };
    // The order matters: a video that is not ready or is set to fail opens no screen, and a
    // refused screen also ends in Failed.
    if (!VideoReadyNow(placement) || result == ShowResult::Failed ||
        !AdScreen::ShowFullScreen(std::string(kVideoNetwork), rewarded ? "rewarded video" : "video",
                                  behaviour.showSeconds, [report, result, rewarded](bool closedEarly) {
                                      // Closing early turns a rewarded Finished into Skipped; a
                                      // plain video still reports Finished.
                                      report(closedEarly && rewarded ? ShowResult::Skipped : result);
                                  })) {
        report(ShowResult::Failed);
    }
}

void Reset() {
    VideoInitialized() = false;
}

}  // namespace hc::VideoAdService
