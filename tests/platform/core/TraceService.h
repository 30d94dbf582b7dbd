#pragma once
// An engine service that writes the name of every frame phase into the test trace as the phase
// begins (before the engine's own work of the phase), and "SceneLoad done" once a load was built.
#include "Probe.h"
#include "platform/core/EngineService.h"

namespace hc::test {

class TraceService : public EngineService {
  public:
    explicit TraceService(Trace& trace) : trace_(&trace) {}

    void RegisterPhases(FramePhases& phases) override {
        for (int p = 0; p < kFramePhaseCount; ++p) {
            const auto phase = static_cast<FramePhase>(p);
            phases.Add(phase, -1,
                       [this, phase](const TimeState&) { trace_->emplace_back(PhaseName(phase)); });
        }
        phases.Add(FramePhase::SceneLoad, 1,
                   [this](const TimeState&) { trace_->emplace_back("SceneLoad done"); });
    }

  private:
    Trace* trace_;
};

}  // namespace hc::test
