#pragma once
// Starts its object's legacy animation (its default clip) as soon as the object exists.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {

class LegacyAnimation;

class AnimationPlay : public Component {
  public:
    Ref<LegacyAnimation> anim;

    void Awake() override;
};

}  // namespace hc
