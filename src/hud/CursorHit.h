#pragma once
// The marker a character's head looks at: after everything has moved in a frame, the scene's
// head-look component is pointed at this object.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {

class HeadLookController;

class CursorHit : public Component {
  public:
    Ref<HeadLookController> headLook;
    float offset = 1.5f;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace hc
