#pragma once
// Base of the components the animation service steps (animators, legacy clip players, timelines).
// While enabled and active they are registered with the service; the service steps them all in
// creation order, then lets each write its pose.
#include <cstdint>

#include "platform/core/Component.h"

namespace hc {

class AnimationService;

class AnimatedComponent : public Component {
  public:
    AnimatedComponent();
    // Subclasses that override these must call them.
    void OnEnable() override;
    void OnDisable() override;

    std::uint64_t AnimationOrder() const { return order_; }

  protected:
    friend class AnimationService;
    // Advances by `deltaTime` seconds of scaled game time.
    virtual void AnimationUpdate(float deltaTime) = 0;
    // Writes the pose computed by the last update onto the joint objects.
    virtual void ApplyPose() {}

  private:
    std::uint64_t order_;
    AnimationService* service_ = nullptr;
};

}  // namespace hc
