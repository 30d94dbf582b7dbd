#pragma once
// The player's health: the one place where health reaching 0 ends play, and what the player walks
// into (enemy fists, health bags, money, gun-shop points).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"

namespace hc {

class Animator;
class SoundManger;
class ThirdPersonUserControl;

class HealthController : public Component {
  public:
    float HP = 100;
    Ref<Animator> animator;
    Ref<ThirdPersonUserControl> controler;
    TemplateRef bloodparticle;
    Ref<Transform> particlePos;
    Ref<SoundManger> soundManager;
    std::vector<int> coins{100, 250, 50};
    bool isDead = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void PlayerDead();
    // For revive bindings: the controls come back, the death flags stay.
    void RecoverPlayer();
};

}  // namespace hc
