#pragma once
// Health points of every non-player character and vehicle.
#include "platform/core/Component.h"

namespace hc {

class StatusInGame : public Component {
public:
    float hp = 100;

    void Awake() override;
};

}  // namespace hc
