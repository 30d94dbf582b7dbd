#pragma once
// One gun of the weapon package: its magazine, fire interval and reload cycle, and the shot itself
// (projectiles, muzzle flash, ejected shell, gun sound, camera shake).
//
// How a game adapts it (derive and override):
// - Shoot() is one fire request. The package's rule: an unlimited magazine never runs dry;
//   otherwise a magazine below one round or a running reload refuses; then the fire interval on
//   game time; then Fire(). A game with its own ammunition or first-shot rules replaces Shoot() and
//   calls Fire() when its rules let the shot go.
// - Fire() does the bookkeeping of a shot (camera shake by shakeForce, last-shot time, one round out
//   of the magazine), calls OnFired(), then Launch() (the visible and audible shot).
// - CanOperate() gates the per-frame work (Aim(), then the reload cycle); the game stops guns
//   while paused, for example.
// - OnReloadStarted() / OnReloadFinished() follow the reload cycle (the game's reload animation).
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"

namespace hc {

class AudioSource;

class GunUnit : public Component {
  public:
    // Magazine and timing.
    int ammo = 30;     // rounds in the magazine
    int ammoMax = 30;  // magazine size
    bool infinityAmmo = false;
    float fireRate = 0.15f;   // seconds between two shots
    float reloadTime = 1.5f;  // seconds
    float lastShotTime = -1e6f;
    float reloadStartTime = 0;
    bool reloading = false;
    bool active = false;  // the launcher's current gun
    // The game's two flags.
    bool isAIGun = false;
    bool isPistol = false;
    float shakeForce = 0.05f;

    // The shot.
    TemplateRef bullet;  // a template with a rigid body (and usually a Projectile)
    int bulletsPerShot = 1;
    float spread = 0.01f;  // sideways scatter per unit of flight
    float bulletSpeed = 90;
    float bulletLifetime = 2;
    TemplateRef muzzleFlash;
    float muzzleLifetime = 0.08f;
    TemplateRef shell;
    float shellSpeed = 2;
    float shellLifetime = 1.5f;
    Ref<Transform> muzzlePoint;  // the barrel's end; the gun's own transform when unset
    Ref<Transform> shellPoint;
    Ref<GameObject> model;  // what is shown in hand; the gun's own object when unset
    Ref<GameObject> owner;  // the shooter, never hit by its own projectiles; the root when unset

    // Sounds, played on the nearest audio source on the gun or above it.
    std::shared_ptr<AudioClip> soundGun;
    std::shared_ptr<AudioClip> soundReloading;
    std::shared_ptr<AudioClip> soundReloaded;
    Ref<AudioSource> audioSource;

    virtual ~GunUnit() = default;

    virtual void Shoot();
    void Fire();
    void Launch();
    bool IntervalPassed() const;
    void StartReload();
    void FinishReload();
    void SetVisible(bool visible);
    // Shots launched since creation (for tools and tests).
    int ShotsLaunched() const { return launched_; }

    void Awake() override;
    void Update() override;

  protected:
    virtual bool CanOperate() const { return true; }
    virtual void Aim() {}
    virtual void OnFired() {}
    virtual void OnReloadStarted() {}
    virtual void OnReloadFinished() {}

  private:
    void Play(const std::shared_ptr<AudioClip>& clip);

    int launched_ = 0;
};

}  // namespace hc
