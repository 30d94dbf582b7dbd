#pragma once
// Runs the ad stand-ins in the frame: their events (and those a script sends) in Completions,
// the closing of full-screen ads by their real time, and the "Ad" panels in the GUI pass.
#include "platform/core/EngineService.h"

namespace hc {

class AdService : public EngineService {
  public:
    void RegisterPhases(FramePhases& phases) override;
    // One frame's delivery at `now` (unscaled seconds).
    static void DeliverEvents(double now);
    // Every stand-in back to its first state: nothing ready, no calls, events or panels.
    static void ResetStandIns();
};

}  // namespace hc
