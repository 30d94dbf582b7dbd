#pragma once
// Shows a car lamp's glowing lens while its light is switched on: the renderer does not light the
// street with lamps, so the lens is what the player sees.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {

class Light;
class MeshRenderer;

class LampGlow : public Component {
  public:
    Ref<Light> lamp;
    Ref<MeshRenderer> lens;

    void LateUpdate() override;
};

}  // namespace hc
