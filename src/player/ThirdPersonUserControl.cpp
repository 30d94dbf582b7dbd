/*
 * Collects input once per frame and applies it in the physics step, for keyboard mode 1 and touch
 * mode 2. Update stores presses that last a single frame, the jump in m_Jump and the mode buttons
 * in latches. FixedUpdate then runs the step for the current mode, which sets the axes, aiming
 * pose, sprint and visible gun, and MoveStep turns the axes into movement relative to the camera.
 * The global isShootControlOn flag tells shooting from fist-fighting and decides whether guns are
 * shown.
 */
#include "player/ThirdPersonUserControl.h"

#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/render/Camera.h"
#include "player/PlayerControls.h"

namespace hc {

using Action = PlayerControls::Action;

void ThirdPersonUserControl::Start() {
    if (!touchControl) touchControl = Engine::Current().FindObjectOfType<TouchControls>();
    // Both flags are static and outlive this component, so without the reset a new scene could
    // start in shooting mode.
    GlobalConstant::isShootControlOn = false;
    GlobalConstant::shootPos = false;
    if (!animator) animator = gameObject().GetComponent<Animator>();
    if (!m_Character) m_Character = gameObject().GetComponent<ThirdPersonCharacter>();
    if (Camera* main = Camera::main()) {
        m_Cam = &main->transform();
        TPSCamera = main;
    } else {
        Log::Warning(
            "Warning: no main camera found. Third person character needs a Camera tagged \"MainCamera\", for "
            "camera-relative controls.");
    }
}

void ThirdPersonUserControl::Update() {
    SetAnimatorBool("isReloading", GlobalConstant::isReloadingTime);
    const int mode = PlayerControls::Mode();
    // A stored jump is not read again until MoveStep clears it; otherwise the next frame, without
    // the press, could erase it before a physics step ran.
    if (!m_Jump) {
        if (mode == 1) {
            m_Jump = Input::GetButtonDown("Jump");
        } else if (mode == 2) {
            m_Jump = TouchControls::GetButtonDown("Jump");
        }
    }
    // The latches must be fed every frame, because a press shows in one frame only. Keyboard shoot
    // mode has none, since KeyboardStep tests that key as held.
    if (mode == 1) {
        fightPress_.Keep(PlayerControls::Pressed(Action::FightMode));
    } else if (mode == 2) {
        shootPress_.Keep(TouchControls::GetButtonDown("SwichControlShoot"));
        fightPress_.Keep(TouchControls::GetButtonDown("SwichControlFight"));
    }
}

void ThirdPersonUserControl::FixedUpdate() {
    list = Data::Instance().GetPurchaseItemList();
    const int mode = PlayerControls::Mode();
    if (mode == 2) {
        TouchStep();
    } else if (mode == 1) {
        KeyboardStep();
    }
    // Comes last because Sprint may overwrite v. It also runs when neither mode is active, with h
    // and v as they were last set.
    MoveStep();
}

void ThirdPersonUserControl::TouchStep() {
    if (!GlobalConstant::isguide) {
        h = TouchControls::GetAxis("Horizontal");
        v = TouchControls::GetAxis("Vertical");
    } else {
        h = 0;
        v = 0;
    }
    if (GlobalConstant::isShootControlOn) {
        const bool fire = TouchControls::GetButton("Fire1");
        if (!GlobalConstant::isPistol) Log::Info(fire ? "True" : "False", "working");
        Aim(fire, true);
    }
    // The guide flag is tested here as well as for the axes, because Sprint would set v back to 1
    // and move the player during the guide.
    Sprint(TouchControls::GetButton("Run") && GlobalConstant::playerStamina > 0 && !GlobalConstant::isguide);
    if (shootPress_.Take(TouchControls::GetButtonDown("SwichControlShoot"))) {
        if (DrawFirstGun()) Log::Info("i am shoot control button ");
    }
    if (fightPress_.Take(TouchControls::GetButtonDown("SwichControlFight"))) {
        GlobalConstant::isShootControlOn = false;
        HideAllGuns();
        FightLayout();
    }
    // Clearing the flag makes the request one-shot, so later steps don't repeat it.
    if (GlobalConstant::isSwitchButtonPress) {
        ShowGunInHand();
        GlobalConstant::isSwitchButtonPress = false;
    }
}

void ThirdPersonUserControl::KeyboardStep() {
    // Shows the current gun again in each step, so a changed CurrrentGun appears without the
    // request flag that TouchStep waits for.
    if (GlobalConstant::isShootControlOn) ShowGunInHand();
    h = Input::GetAxis("Horizontal");
    v = Input::GetAxis("Vertical");
    // Passing false for needsAmmo lets the keyboard raise the aiming pose even when the ammo count
    // is zero.
    Aim(PlayerControls::Held(Action::AimFire), false);
    Sprint(PlayerControls::Held(Action::Sprint) && GlobalConstant::playerStamina > 0);
    if (PlayerControls::Held(Action::ShootMode)) DrawFirstGun();
    if (fightPress_.Take(PlayerControls::Pressed(Action::FightMode))) {
        GlobalConstant::isShootControlOn = false;
        HideAllGuns();
        FightLayout();
    }
}

void ThirdPersonUserControl::Aim(bool held, bool needsAmmo) {
    const char* pose = GlobalConstant::isPistol ? "isPistol" : "isShooting";
    // A gun switched while aiming must not leave the other gun's pose raised.
    SetAnimatorBool(GlobalConstant::isPistol ? "isShooting" : "isPistol", false);
    if (!held) {
        SetAnimatorBool(pose, false);
        GlobalConstant::shootPos = false;
        return;
    }
    // Touch aiming with an empty count leaves the pose as it was.
    if (needsAmmo && GlobalConstant::ammoCount <= 0) return;
    SetAnimatorBool(pose, true);
    GlobalConstant::shootPos = true;
    FaceAim();
}

void ThirdPersonUserControl::Sprint(bool wanted) {
    SetAnimatorBool("isRunFast", wanted);
    // Sprinting means full forward input even with the stick at rest, so Sprint must be called
    // after the axes are read.
    if (wanted) v = 1;
    if (m_Character) m_Character->moveSpeedMultiplier = wanted ? 1.5f : 1.0f;
    isRun = wanted;
    GlobalConstant::isFastRunnig = wanted;
}

bool ThirdPersonUserControl::DrawFirstGun() {
    const std::vector<int> owned = Data::Instance().GetPurchaseItemList();
    // Without a gun there is nothing to draw: stay in fist-fight mode.
    if (owned.empty()) return false;
    GlobalConstant::isChangeControllToFire = true;
    // The stored item number doubles as an index into GunsObjects: with items 3 and 5 owned, gun 3
    // is drawn and GunsObjects[3] becomes visible.
    GlobalConstant::CurrrentGun = owned.front();
    GlobalConstant::isShootControlOn = true;
    ShowGunInHand();
    ShootingLayout();
    return true;
}

void ThirdPersonUserControl::MoveStep() {
    const bool crouch = PlayerControls::Held(Action::Crouch);
    if (Transform* cam = m_Cam.Get()) {
        const Vector3 f = cam->Forward();
        // Dropping y and normalizing keeps the walking speed independent of the camera's pitch: a
        // forward of (0, -0.6, 0.8) becomes (0, 0, 1) instead of a shortened vector.
        m_CamForward = Vec::Normalize(Vector3{f.x, 0, f.z});
        m_Move = v * m_CamForward + h * cam->Right();
    } else {
        m_Move = v * Vec::kForward + h * Vec::kRight;
    }
    if (m_Character) m_Character->Move(m_Move, crouch, m_Jump);
    // Cleared after the character has received it, so a second physics step in the same frame
    // doesn't pass the jump on again and Update can listen for the next one.
    m_Jump = false;
}

void ThirdPersonUserControl::FaceAim() {
    if (!TPSCamera) return;
    const float yaw = TPSCamera->transform().EulerAngles().y;
    // At a step of 0.02 s the product is 2 and clamps to 1, so the turn finishes in one step; only
    // steps shorter than 0.01 s would ease it.
    const float t = Mathf::Clamp01(Time::fixedDeltaTime() * 100);
    // The body turns 10 degrees past the camera's yaw, and the zero pitch and roll keep it
    // upright.
    transform().SetRotation(Rot::Slerp(transform().Rotation(), Rot::Euler(0, yaw + 10, 0), t));
}

void ThirdPersonUserControl::HideAllGuns() {
    for (const Ref<GameObject>& gun : GunsObjects) {
        if (gun) gun->SetActive(false);
    }
}

void ThirdPersonUserControl::ShowGunInHand() {
    HideAllGuns();
    const int index = GlobalConstant::CurrrentGun;
    // All guns are hidden by now, so an index outside the list leaves the hand empty.
    if (index < 0 || index >= static_cast<int>(GunsObjects.size())) return;
    if (GameObject* gun = GunsObjects[static_cast<size_t>(index)].Get()) gun->SetActive(true);
}

void ThirdPersonUserControl::GunHide() {
    // The mode flag stays set, which is how GunShow knows to bring the current gun back.
    if (GlobalConstant::isShootControlOn) HideAllGuns();
}

void ThirdPersonUserControl::GunShow() {
    if (GlobalConstant::isShootControlOn) ShowGunInHand();
}

void ThirdPersonUserControl::ShootingLayout() {
    TouchControls* touch = touchControl.Get();
    if (!touch) return;
    // Each layout writes the zones of both groups, so the result doesn't depend on which layout
    // was active before.
    for (int zone : kShootZones) {
        touch->SetZoneHidden(zone, false);
        touch->SetZoneEnabled(zone, true);
    }
    for (int zone : kFightZones) {
        touch->SetZoneHidden(zone, true);
        touch->SetZoneEnabled(zone, false);
    }
}

void ThirdPersonUserControl::FightLayout() {
    TouchControls* touch = touchControl.Get();
    if (!touch) return;
    for (int zone : kShootZones) {
        touch->SetZoneHidden(zone, true);
        touch->SetZoneEnabled(zone, false);
    }
    for (int zone : kFightZones) {
        touch->SetZoneHidden(zone, false);
        touch->SetZoneEnabled(zone, true);
    }
}

void ThirdPersonUserControl::SetAnimatorBool(const char* name, bool value) {
    if (animator) animator->SetBool(name, value);
}

}  // namespace hc
