#pragma once
// Rotor or fan blades: turn about the world up axis through the centre point at a steady rate,
// the same at any frame rate.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {

class Blades : public Component {
  public:
    static constexpr float kDegreesPerSecond = 50.0f;

    Ref<GameObject> centerpoint;

    void Awake() override;
    void Update() override;
};

}  // namespace hc
