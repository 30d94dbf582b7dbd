#pragma once
// The game's weapon launcher: the owned guns come from the progress store, a switch cycles them,
// tutorial texts hold AI fire, and a pass every frame keeps the gun in hand marked active.
#include "platform/core/Task.h"
#include "platform/packages/WeaponLauncher.h"

namespace hc {

class GameWeaponLauncher : public WeaponLauncher {
  public:
    void OnEnable() override;
    void Start() override;
    void Update() override;

    void LaunchWeapon(int index) override;
    void SwitchWeapon() override;

  private:
    void CopyPistolFlag();
    Task EveryFrame();
};

}  // namespace hc
