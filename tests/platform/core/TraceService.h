#pragma once
// An engine service that writes each frame hook it receives into the test trace.
#include "Probe.h"
#include "platform/core/EngineService.h"

namespace hc::test {

class TraceService : public EngineService {
  public:
    explicit TraceService(Trace& trace) : trace_(&trace) {}

    void BeginFrame() override { trace_->push_back("BeginFrame"); }
    void BeginSimulation() override { trace_->push_back("BeginSimulation"); }
    void PhysicsStep(float) override { trace_->push_back("PhysicsStep"); }
    void DeliverCompletions() override { trace_->push_back("DeliverCompletions"); }
    void AnimationStep(float) override { trace_->push_back("AnimationStep"); }
    void Draw() override { trace_->push_back("Draw"); }
    void BeginGui() override { trace_->push_back("BeginGui"); }
    void EndGui() override { trace_->push_back("EndGui"); }
    void EndFrame() override { trace_->push_back("EndFrame"); }
    void SceneLoaded() override { trace_->push_back("SceneLoaded"); }
    void SceneUnloading() override { trace_->push_back("SceneUnloading"); }

  private:
    Trace* trace_;
};

}  // namespace hc::test
