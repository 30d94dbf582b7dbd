#pragma once
// Reads the fire and gun-switch inputs of the player and tells the weapon launcher. Releasing fire
// rearms the first-shot delay of the next burst.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {

class WeaponLauncher;

class FireButtonHandler : public Component {
  public:
    static constexpr float kFirstShotDelay = 0.8f;

    Ref<WeaponLauncher> launcher;

    void Start() override;
    void Update() override;
};

}  // namespace hc
