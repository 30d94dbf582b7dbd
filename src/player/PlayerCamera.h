#pragma once
// The third-person camera on foot. For now it finds its target at creation, which the start
// of play and the HUD rely on; orbit, framing and the aim ray come with the camera itself.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace hc {

class PlayerCamera : public Component {
public:
    Ref<Transform> target;

    void Awake() override;
};

}  // namespace hc
