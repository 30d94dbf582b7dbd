#pragma once
// The push of an explosion: every body with a collider in the sphere is thrown away from the
// centre and lifted (no line of sight is needed), then the effect removes itself.
#include "platform/core/Component.h"

namespace hc {

class ExplosionForce : public Component {
  public:
    static constexpr float kUpwardsModifier = 3.0f;
    static constexpr float kLifetime = 3.0f;

    float radius = 5;
    float power = 10;

    void Awake() override;
};

}  // namespace hc
