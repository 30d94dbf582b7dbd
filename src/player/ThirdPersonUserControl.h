#pragma once
// Turns the player's input into movement and into the two modes of play: fist-fight (fight
// buttons on screen, guns hidden) and shooting (gun in hand, fire and switch buttons on screen,
// aiming pose and shooting framing while fire is held). Also sprint, jump and crouch.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Types.h"
#include "player/PressLatch.h"

namespace hc {

class Animator;
class Camera;
class ThirdPersonCharacter;
class TouchControls;

class ThirdPersonUserControl : public Component {
  public:
    // Touch zones of the two layouts (positions in the touch controller's list).
    static constexpr int kShootZones[3] = {0, 1, 8};
    static constexpr int kFightZones[3] = {2, 5, 6};

    Ref<ThirdPersonCharacter> m_Character;
    Ref<Transform> m_Cam;
    Ref<Camera> TPSCamera;
    Vector3 m_CamForward{0, 0, 0};
    Vector3 m_Move{0, 0, 0};
    bool m_Jump = false;
    Ref<Animator> animator;
    std::vector<Ref<GameObject>> GunsObjects;
    Ref<TouchControls> touchControl;
    float h = 0;
    float v = 0;
    bool isRun = false;
    std::vector<int> list;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Called when the player gets into a vehicle / out of it.
    void GunHide();
    void GunShow();

  private:
    void TouchStep();
    void KeyboardStep();
    void MoveStep();
    void FaceAim();
    void ShowGunInHand();
    void HideAllGuns();
    void ShootingLayout();
    void FightLayout();
    void Aim(bool held, bool needsAmmo);
    void Sprint(bool wanted);
    void SetAnimatorBool(const char* name, bool value);
    // Enters shooting mode with the first owned gun; false (and no change) without one.
    bool DrawFirstGun();

    PressLatch shootPress_;
    PressLatch fightPress_;
};

}  // namespace hc
