#pragma once
// A water volume that ends play 2 s after a vehicle drives into it.
#include "platform/core/Component.h"

namespace hc {

class Pool : public Component {
  public:
    bool defaultFog = false;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    void GameOver();
};

}  // namespace hc
