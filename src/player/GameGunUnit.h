#pragma once
// The game's rules on top of the weapon package's gun: player guns draw on the shared ammunition,
// wait out the first-shot delay of a burst and raise the shot flags; AI guns skip both. Every gun
// rests while the game is paused, a tutorial text is open or play is over.
#include "platform/packages/GunUnit.h"

namespace hc {

class GameGunUnit : public GunUnit {
  public:
    // Where the barrel points when the crosshair covers nothing.
    static constexpr float kAimReach = 100;

    void Start() override;
    void Shoot() override;

  protected:
    bool CanOperate() const override;
    // A player's gun points its barrel at what the crosshair covers.
    void Aim() override;
    void OnFired() override;
    void OnReloadStarted() override;
    void OnReloadFinished() override;
};

}  // namespace hc
