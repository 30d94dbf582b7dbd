#pragma once
// Keeps its object's forward axis on a target (a head or a sign turned to the player).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {

class LookAtHead : public Component {
  public:
    Ref<Transform> target;

    void Update() override;
};

}  // namespace hc
