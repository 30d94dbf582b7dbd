/*
 * Works in one pass per LateUpdate: choose the framing, add input to the raw angles x and y, cast
 * the aim ray, smooth the angles and distance, then place the camera behind the target. The raw
 * angles are goals that xSmooth and ySmooth follow, so code that shifts x by whole turns must
 * shift xSmooth too. DrawLine settles a shot flagged by GameGunUnit through isFireing, and OnGUI
 * picks the crosshair from the humanFront it leaves.
 */
#include "player/PlayerCamera.h"

#include <cmath>

#include "core/GlobalConstant.h"
#include "core/StatusInGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/packages/EffectPool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Cursor.h"
#include "platform/render/Screen.h"
#include "platform/ui/GUI.h"
#include "player/PlayerControls.h"

namespace hc {

namespace {
constexpr float kHitEffectLifetime = 1;
}

void PlayerCamera::Awake() {
    GlobalConstant::isPause = false;
    // CameraShootingPos overwrites cameraDistance and targetOffset, so the normal framing is saved
    // here for CameraNormalPos to restore.
    temp_CameraDistance = cameraDistance;
    temp_offset = targetOffset;
    if (GameObject* player = GameObject::FindWithTag("Player")) target = &player->transform();
    Cursor::visible = visibleMouseCursor;
    const Vector3 euler = transform().EulerAngles();
    x = euler.y;
    y = euler.x;
}

void PlayerCamera::LateUpdate() {
    if (GlobalConstant::isGameOver || GlobalConstant::isPause || !target) return;
    const float dt = Time::deltaTime();

    if (GlobalConstant::shootPos) {
        CameraShootingPos();
    } else {
        CameraNormalPos();
    }

    const int mode = PlayerControls::Mode();
    if (mode == 1) {
        const float mouseX = Input::GetAxis("Mouse X");
        const float mouseY = Input::GetAxis("Mouse Y");
        // An axis value of 1 at speed 150 turns the yaw by 3 degrees.
        x += mouseX * xSpeed * 0.02f;
        y -= mouseY * ySpeed * 0.02f;
        xSmooth2 = Mathf::SmoothDamp(xSmooth2, mouseX / 5, xSmooth2Velocity, 0.1f, dt);
        ySmooth2 = Mathf::SmoothDamp(ySmooth2, mouseY / 5, ySmooth2Velocity, 0.1f, dt);
    } else if (mode == 2) {
        x += TouchControls::GetAxis("Mouse X") * xSpeed * 0.02f;
        y -= TouchControls::GetAxis("Mouse Y") * ySpeed * 0.02f;
    }

    // Comes after the input and before the smoothing, so the damping below sees a wrapped goal and
    // a matching smoothed value.
    WrapYaw();
    // The ray starts from the position set last frame, since the new one is applied at the end.
    DrawLine();

    y = ClampAngle(y, yMinLimit, yMaxLimit);
    // Looking up brings the camera closer: a y of -30 takes 1 off, so 2.5 becomes 1.5, while a
    // positive y adds nothing.
    distance = Mathf::SmoothDamp(distance, Mathf::Clamp(y / 30, -100.0f, 0.0f) + cameraDistance,
                                 distanceVelocity, 0.2f, dt);
    xSmooth = Mathf::SmoothDamp(xSmooth, x, xVelocity, smoothTime, dt);
    ySmooth = Mathf::SmoothDamp(ySmooth, y, yVelocity, smoothTime, dt);
    rotation = Rot::Euler(ySmooth, xSmooth, 0);

    // The sway leans along last frame's right-hand side; the new rotation is applied below.
    const Vector3 sway = transform().Right() * Mathf::Clamp(xSmooth2, -0.4f, 0.4f) +
                         Vector3{0, targetOffset.y - Mathf::Clamp(ySmooth2, -0.2f, 0.2f), 0};
    targetPos = Vec::SmoothDamp(targetPos, sway, posVelocity, smoothRotate, dt);

    const Vector3 back = Rot::Rotate(rotation, Vec::kBack);
    const Vector3 lookPoint = targetPos + target->Position();
    const float reach = AdjustLineOfSight(lookPoint, back);

    // Set before the offset is worked out, because TransformDirection reads the new rotation.
    transform().SetRotation(rotation);
    const Vector3 wanted =
        lookPoint + transform().TransformDirection(Vector3{targetOffset.x, 0, 0.1f}) + back * reach;
    transform().SetPosition(Vec::SmoothDamp(transform().Position(), wanted, posVelocity, smoothTime, dt));
}

void PlayerCamera::DrawLine() {
    Camera* main = Camera::main();
    const Vector3 forward = main ? main->transform().Forward() : transform().Forward();
    RaycastHit hit;
    if (!Physics::Raycast(transform().Position(), forward, hit)) return;
    GameObject& struck = hit.collider->gameObject();
    if (!struck.CompareTag("Human")) {
        // A shot that meets something else is used up here, so it cannot hit a human who steps in
        // later.
        GlobalConstant::isFireing = false;
        humanFront = false;
        return;
    }
    Log::Info("Human on front");
    humanFront = true;
    if (!GlobalConstant::isFireing) return;
    // Cleared before the hit is applied, so one shot counts once.
    GlobalConstant::isFireing = false;
    if (onRiderShot) onRiderShot(struck);
    Transform* child = struck.transform().GetChild(0);
    if (auto* status = struck.GetComponentInParent<StatusInGame>()) status->hp = 0;
    EffectPool* pool = EffectPool::Instance.Get();
    if (child && !hiteEffect.empty() && hiteEffect[0] && pool) {
        if (GameObject* effect =
                pool->Spawn(hiteEffect[0], child->Position(), child->Rotation(), kHitEffectLifetime)) {
            // As a child the effect moves with the struck body.
            effect->transform().SetParent(&struck.transform());
        }
    }
}

void PlayerCamera::WrapYaw() {
    // Turning never piles up degrees: the yaw stays in [0, 360) and its smoothed value keeps the
    // same short way toward it, so the camera does not spin round when the yaw wraps.
    if (!std::isfinite(x)) x = std::isfinite(xSmooth) ? xSmooth : 0;  // an input past float range
    if (!std::isfinite(xSmooth)) xSmooth = x;
    const float wrapped = Mathf::Repeat(x, 360);
    if (wrapped == x) return;
    x = wrapped;
    // For x 365 and xSmooth 350, x becomes 5 and xSmooth 5 - 15 = -10: still 15 degrees short, as
    // before.
    xSmooth = x - Mathf::DeltaAngle(xSmooth, x);
}

float PlayerCamera::ClampAngle(float angle, float min, float max) {
    return Mathf::ClampAngle(angle, min, max);
}

float PlayerCamera::AdjustLineOfSight(const Vector3& from, const Vector3& direction) {
    RaycastHit hit;
    // The ray is no longer than distance, so a wall can only shorten the reach.
    if (Physics::Raycast(from, direction, hit, distance, lineOfSightMask)) return hit.distance;
    return distance;
}

void PlayerCamera::CameraShootingPos() {
    cameraDistance = ShotingCameraDistanc;
    targetOffset = ShootingtargetOffset;
}

void PlayerCamera::CameraNormalPos() {
    cameraDistance = temp_CameraDistance;
    targetOffset = temp_offset;
}

void PlayerCamera::OnGUI() {
    if (GlobalConstant::isGameOver || GlobalConstant::isOnGunShopingPoint || GlobalConstant::isPause ||
        GlobalConstant::isguide) {
        return;
    }
    if (crosshairImage.empty()) return;  // a scene without crosshair pictures draws none
    const int w = crosshairImage.width;
    const int h = crosshairImage.height;
    // Centred in whole pixels: a 64 pixel wide picture on a 1280 pixel wide screen starts at 640 -
    // 32 = 608.
    const Rect rect{static_cast<float>(Screen::width() / 2 - w / 2),
                    static_cast<float>(Screen::height() / 2 - h / 2), static_cast<float>(w),
                    static_cast<float>(h)};
    GUI::DrawTexture(rect, humanFront ? crosshairImage2 : crosshairImage);
}

}  // namespace hc
