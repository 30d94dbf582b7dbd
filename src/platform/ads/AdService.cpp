/*
 * Drives the ad networks each frame. The Completions phase closes a full-screen ad whose time is
 * up, runs due events and passes on scripted event strings; the Gui phase draws the panels.
 */
#include "platform/ads/AdService.h"

#include "platform/ads/AdCallLog.h"
#include "platform/ads/AdEvents.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdSteering.h"
#include "platform/ads/AppLovin.h"
#include "platform/ads/VideoAdService.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"

namespace hc {

void AdService::RegisterPhases(FramePhases& phases) {
    phases.Add(FramePhase::Completions, phase_order::kAdEvents,
               [](const TimeState& time) { DeliverEvents(time.unscaledTime); });
    phases.Add(FramePhase::Gui, phase_order::kAdPanels,
               [](const TimeState&) { AdScreen::Draw(Screen::width(), Screen::height()); });
}

void AdService::DeliverEvents(double now) {
    // Advance goes first, so an event that a close callback posts without delay still runs in this
    // delivery.
    AdScreen::Advance(now);
    AdEvents::Deliver(now);
    for (std::string_view network : AdBehaviour::kNetworks) {
        auto& pending = AdBehaviour::Of(network).pendingEvents;
        if (pending.empty()) continue;
        std::vector<std::string> events;
        // Swapped out first, so a handler can queue more events for this network without
        // disturbing the loop; they wait for the next delivery.
        events.swap(pending);
        for (std::string& event : events) {
            if (network == "applovin") {
                AppLovin::SendEvent(std::move(event));
            } else {
                Log::Warning("ad event ", event, " for ", network,
                             " dropped: only applovin sends events as text");
            }
        }
    }
}

void AdService::ResetStandIns() {
    AdBehaviour::ResetAll();
    // Called just to empty the log; the returned list is dropped.
    AdCallLog::Take();
    AdEvents::Clear();
    AdScreen::Clear();
    AppLovin::Reset();
    VideoAdService::Reset();
}

}  // namespace hc
