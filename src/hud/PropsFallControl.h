#pragma once
// A street prop held in place until a vehicle strikes it: the blow frees its body to fall. Anything
// else that touches it (people, the player) leaves it standing.
#include "platform/core/Component.h"

namespace hc {

class PropsFallControl : public Component {
  public:
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace hc
