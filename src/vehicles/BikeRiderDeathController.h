#pragma once
// On a bike's rider: the aim ray marks the rider dead, and the bike's hit points drop to 0 on the
// next frame (the bike then throws the rider off and stands empty).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {

class StatusInGame;

class BikeRiderDeathController : public Component {
  public:
    Ref<StatusInGame> status;
    bool isDead = false;

    void Update() override;
};

}  // namespace hc
