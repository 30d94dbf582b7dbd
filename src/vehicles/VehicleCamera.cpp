/*
 * Places the camera once a frame, either at a damped distance behind the target or on one of its
 * view points. LateUpdate handles the view key first and then chooses by Switch; a number out of
 * range or an empty view slot falls back to the chase. The chase keeps no smoothing state of its
 * own: it starts from the yaw and height the camera's transform has now, so anything else that
 * moves the camera also shifts where the easing begins.
 */
#include "vehicles/VehicleCamera.h"

#include "core/GameControl.h"
#include "core/GlobalConstant.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "vehicles/DrivingControls.h"

namespace hc {

float VehicleCamera::EaseYaw(float currentYaw, float wantedYaw, float damping, float dt) {
    // From 350 to 10 degrees with damping 2 and dt 0.02, the factor is 0.04 and the yaw moves 0.8
    // degrees, up through 360. A damping of 0 leaves it unchanged.
    return Mathf::LerpAngle(currentYaw, wantedYaw, damping * dt);
}

float VehicleCamera::EaseHeight(float currentHeight, float wantedHeight, float damping, float dt) {
    return Mathf::Lerp(currentHeight, wantedHeight, damping * dt);
}

void VehicleCamera::LateUpdate() {
    if (GlobalConstant::isGameOver) return;
    Transform* followed = target.Get();
    if (!followed) return;
    if (DrivingControls::CameraViewPressed() && GameControl::manager) GameControl::manager->CameraSwitch();
    const int views = static_cast<int>(cameraSwitchView.size());
    // View numbers start at 1: with three views, 3 reads index 2, while 0 and 4 both chase.
    if (Switch > 0 && Switch <= views) {
        if (Transform* view = cameraSwitchView[static_cast<size_t>(Switch - 1)].Get()) {
            FromViewPoint(*followed, *view);
            return;
        }
    }
    Chase(*followed);
}

void VehicleCamera::Chase(const Transform& followed) {
    const float dt = Time::deltaTime();
    const Vector3 targetPosition = followed.Position();
    const float yaw = EaseYaw(transform().EulerAngles().y, followed.EulerAngles().y, rotationDamping, dt);
    const float y = EaseHeight(transform().Position().y, targetPosition.y + height, heightDamping, dt);

    const Vector3 back = Rot::Rotate(Rot::Euler(0, yaw, 0), Vec::kBack);
    const Vector3 look = targetPosition + Vector3{0, height, 0};
    Vector3 position = look + back * AdjustLineOfSight(look, back);
    // The sight-line ray runs level at the undamped height, and only then does the eased height
    // replace y. An obstacle thus shortens the horizontal distance without making the height jump.
    position.y = y;
    transform().SetPosition(position);
    transform().LookAt(targetPosition);
}

void VehicleCamera::FromViewPoint(const Transform& followed, const Transform& view) {
    transform().SetPosition(view.Position());
    const Vector3 look = followed.Position() + Vector3{0, height, 0};
    // A view inside the vehicle looks ahead rather than back at its own seat.
    if (Vec::Distance(view.Position(), look) < 2) {
        transform().SetRotation(followed.Rotation());
        return;
    }
    transform().LookAt(look);
}

float VehicleCamera::AdjustLineOfSight(const Vector3& from, const Vector3& direction) {
    RaycastHit hit;
    if (Physics::Raycast(from, direction, hit, distance, lineOfSightMask)) return hit.distance;
    return distance;
}

}  // namespace hc
