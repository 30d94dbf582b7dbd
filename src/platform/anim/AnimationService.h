#pragma once
// Frame step 6: advances every enabled animator, legacy clip player and timeline by the scaled
// frame time (time scale 0 freezes them), in creation order, then writes their poses, all before
// the late per-frame callbacks. Components find it when they are enabled, so add it to the engine
// before building scenes.
#include <cstddef>
#include <vector>

#include "platform/core/EngineService.h"

namespace hc {

class AnimatedComponent;

class AnimationService : public EngineService {
  public:
    void RegisterPhases(FramePhases& phases) override {
        phases.Add(FramePhase::Animation, phase_order::kAnimationUpdate,
                   [this](const TimeState& time) { AnimationStep(time.deltaTime); });
    }
    void AnimationStep(float deltaTime);

    // Called by the components as they are enabled and disabled.
    void Add(AnimatedComponent& component);
    void Remove(AnimatedComponent& component);
    size_t RegisteredCount() const;

  private:
    void Insert(AnimatedComponent& component);
    void Compact();

    std::vector<AnimatedComponent*> items_;    // in creation order; null where one left mid-step
    std::vector<AnimatedComponent*> pending_;  // enabled mid-step, joins after it
    bool stepping_ = false;
};

}  // namespace hc
