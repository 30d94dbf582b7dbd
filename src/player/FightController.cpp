/*
 * Runs one attack at a time, with isPress as the lock: a press that finds it clear turns the
 * player, sets an animator bool and schedules sounds and a stop event with Invoke. The stop event
 * clears the same bool, the lock and the shared isAttack flag, which lets the next attack in.
 * Keyboard input is read directly in FixedUpdate, while touch presses go from Update through the
 * latches to FixedUpdate.
 */
#include "player/FightController.h"

#include "core/GlobalConstant.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "player/PlayerControls.h"

namespace hc {

void FightController::Start() {
    if (!animator) animator = gameObject().GetComponent<Animator>();
    if (!source) source = gameObject().GetComponent<AudioSource>();
    if (!TPSCamera) TPSCamera = Camera::main();
}

void FightController::FixedUpdate() {
    using Action = PlayerControls::Action;
    if (PlayerControls::Keyboard()) {
        // isPress keeps a held key from starting the punch again on the next step; a key still
        // held after PunchStop has run starts another one.
        if (PlayerControls::Held(Action::Punch) && !isPress) {
            FaceCameraHeading();
            BeginPunch();
        }
        // A punch begun just above has already set isPress, so with both keys down the punch wins.
        if (PlayerControls::Held(Action::Kick) && !isPress) {
            FaceCameraHeading();
            PickKickVariant();
            if (animstate == 0) {
                isPress = true;
                SetAnimatorBool("isKick", true);
                Invoke(&FightController::kickSoundPlay, 0.6f);
                Invoke(&FightController::KickStop, 0.9f);
                kickSoundPlay();
                GlobalConstant::isAttack = true;
                kickSoundPlay();
            } else if (animstate == 1) {
                isPress = true;
                SetAnimatorBool("isKick2", true);
                Invoke(&FightController::kickSoundPlay, 0.6f);
                Invoke(&FightController::KickStop2, 0.9f);
                GlobalConstant::isAttack = true;
            }
        }
        return;
    }
    const bool punch = punchPress_.Take(TouchControls::GetButtonDown("punch"));
    const bool kick = kickPress_.Take(TouchControls::GetButtonDown("kick"));
    if (punch && !isPress) {
        FaceCameraHeading();
        BeginPunch();
    }
    if (kick && !isPress) {
        PickKickVariant();
        FaceCameraHeading();
        // Other values from the sequence start nothing and leave isPress clear.
        if (animstate == 0 || animstate == 1) {
            isPress = true;
            SetAnimatorBool(animstate == 0 ? "isKick" : "isKick2", true);
            Invoke(&FightController::kickSoundPlay, 0.5f);
            // The stop has to match the bool raised above, since KickStop clears isKick and
            // KickStop2 clears isKick2.
            if (animstate == 0) {
                Invoke(&FightController::KickStop, 0.9f);
            } else {
                Invoke(&FightController::KickStop2, 0.9f);
            }
            GlobalConstant::isAttack = true;
        }
    }
}

void FightController::Update() {
    if (PlayerControls::Keyboard()) return;
    // Frames and fixed steps do not run one for one, so a press seen here is kept for the next
    // FixedUpdate.
    punchPress_.Keep(TouchControls::GetButtonDown("punch"));
    kickPress_.Keep(TouchControls::GetButtonDown("kick"));
}

void FightController::FaceCameraHeading() {
    if (!TPSCamera) return;
    const float yaw = TPSCamera->transform().EulerAngles().y;
    // Only the camera's yaw is used, so the player stays upright; a camera yaw of 90 gives a
    // heading of 100.
    const Quaternion target = Rot::Euler(0, yaw + 10, 0);
    // With a step of 0.02 s this is 2, clamped to 1, so the turn is complete in one step; only
    // steps under 0.01 s turn part of the way.
    const float t = Mathf::Clamp01(Time::fixedDeltaTime() * 100);
    transform().SetRotation(Rot::Slerp(transform().Rotation(), target, t));
}

void FightController::BeginPunch() {
    isPress = true;
    SetAnimatorBool("isPunch", true);
    Invoke(&FightController::PunchSoundPlay1, 0.6f);
    Invoke(&FightController::PunchSoundPlay2, 1.2f);
    Invoke(&FightController::PunchStop, 1.4f);
    GlobalConstant::isAttack = true;
}

void FightController::PickKickVariant() {
    // An empty sequence keeps the previous animstate, which is 0 at first.
    if (kickAnimStateSequence.empty()) return;
    const int n = static_cast<int>(kickAnimStateSequence.size());
    animstate = kickAnimStateSequence[static_cast<size_t>(Random::Range(0, n))];
}

void FightController::PlayRandom(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    if (clips.empty() || !source) return;
    const int n = static_cast<int>(clips.size());
    source->PlayOneShot(clips[static_cast<size_t>(Random::Range(0, n))], 1);
}

void FightController::SetAnimatorBool(const char* name, bool value) {
    if (animator) animator->SetBool(name, value);
}

void FightController::PunchSoundPlay1() {
    PlayRandom(punchSound);
}
void FightController::PunchSoundPlay2() {
    PlayRandom(punchSound);
}
void FightController::kickSoundPlay() {
    PlayRandom(kickSound);
}

void FightController::PunchStop() {
    SetAnimatorBool("isPunch", false);
    isPress = false;
    GlobalConstant::isAttack = false;
}

void FightController::PunchStop2() {
    SetAnimatorBool("isPunch2", false);
    isPress = false;
    GlobalConstant::isAttack = false;
}

void FightController::KickStop() {
    SetAnimatorBool("isKick", false);
    isPress = false;
    GlobalConstant::isAttack = false;
}

void FightController::KickStop2() {
    SetAnimatorBool("isKick2", false);
    isPress = false;
    GlobalConstant::isAttack = false;
}

}  // namespace hc
