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
    // While the player aims, a player's gun turns its model (and so the muzzle the shot leaves along)
    // toward what the crosshair covers; otherwise the model rests in the hand as it was built.
    void Aim() override;
    void OnFired() override;
    void OnReloadStarted() override;
    void OnReloadFinished() override;

  private:
    // The point under the crosshair: the first thing on the main camera's centre line that is not
    // the shooter, else a point kAimReach ahead; false without a main camera.
    bool CrosshairPoint(Vector3& point) const;
    Transform& Barrel();
    void PointAt(const Vector3& point);

    Quaternion restRotation_{1, 0, 0, 0};
    bool restKnown_ = false;
};

}  // namespace hc
