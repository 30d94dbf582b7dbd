/*
 * Bends the spine and head toward a target on top of the current pose. Each late step undoes the
 * previous bend if it is still in place, measures the wanted angles from the unbent pose, eases
 * the stored yaw and pitch toward them, and applies them in shares. Without a target the wanted
 * angles are zero, so the look eases back to straight ahead.
 */
#include "platform/packages/HeadLookController.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace hc {

namespace {
// Depth-first search that does not test the root itself. A deep match in an earlier branch wins
// over a shallow one in a later branch.
Transform* FindBelow(Transform& root, const std::string& name) {
    for (Transform* child : root.Children()) {
        if (child->gameObject().name == name) return child;
        if (Transform* t = FindBelow(*child, name)) return t;
    }
    return nullptr;
}
}  // namespace

void HeadLookController::Awake() {
    FindJoints();
}

void HeadLookController::FindJoints() {
    if (!spine && !spineName.empty()) spine = FindBelow(transform(), spineName);
    if (!head && !headName.empty()) head = FindBelow(transform(), headName);
}

void HeadLookController::Restore(Transform* joint, Bend& bend) {
    // An unchanged rotation means nothing has re-posed the joint since the bend, so the bend is
    // taken back. Any other value is a newer pose and must be kept.
    if (joint && bend.applied && joint->LocalRotation() == bend.result) joint->SetLocalRotation(bend.base);
    bend.applied = false;
}

void HeadLookController::Begin(Transform* joint, Bend& bend) {
    Restore(joint, bend);
    if (joint) bend.base = joint->LocalRotation();
}

void HeadLookController::LateUpdate() {
    FindJoints();
    Transform* spineJoint = spine.Get();
    Transform* headJoint = head.Get();
    if (!spineJoint && !headJoint) return;
    // Both joints are restored before the eye position is read, otherwise the old bend would feed
    // into the new angles.
    Begin(spineJoint, spineBend_);
    Begin(headJoint, headBend_);

    float wantYaw = 0, wantPitch = 0;
    if (hasTarget) {
        const Transform& eye = headJoint ? *headJoint : *spineJoint;
        const Vector3 local = transform().InverseTransformDirection(target - eye.Position());
        const float flat = std::sqrt(local.x * local.x + local.z * local.z);
        if (flat > 1e-4f || std::abs(local.y) > 1e-4f) {
            // A local offset of (1, 0, 1) gives a yaw of 45 degrees.
            wantYaw = Mathf::Clamp(std::atan2(local.x, local.z) * Mathf::kRad2Deg, -maxYaw, maxYaw);
            // A positive turn about the right axis looks down.
            wantPitch = Mathf::Clamp(-std::atan2(local.y, flat) * Mathf::kRad2Deg, -maxPitch, maxPitch);
        }
    }
    // At 8 per second a 0.02 s step closes 16% of the gap. From 0.125 s upward the clamp closes it
    // fully, without overshooting.
    const float follow = Mathf::Clamp01(responsiveness * Time::deltaTime());
    yaw_ += (wantYaw - yaw_) * follow;
    pitch_ += (wantPitch - pitch_) * follow;

    const Vector3 up = transform().Up();
    const Vector3 right = transform().Right();
    auto bend = [&](Transform* joint, Bend& record, float share) {
        if (!joint) return;
        const Quaternion turn = Rot::AngleAxis(yaw_ * share, up) * Rot::AngleAxis(pitch_ * share, right);
        joint->SetRotation(turn * joint->Rotation());
        record.result = joint->LocalRotation();
        record.applied = true;
    };
    const float spineShare = headJoint ? spineWeight : 1.0f;
    // The spine goes first because a head below it inherits its turn. With weight 0.35, a yaw of
    // 40 splits into 14 and 26 degrees.
    bend(spineJoint, spineBend_, spineJoint ? spineShare : 0.0f);
    bend(headJoint, headBend_, spineJoint ? 1.0f - spineWeight : 1.0f);
}

void HeadLookController::OnDisable() {
    Restore(head.Get(), headBend_);
    Restore(spine.Get(), spineBend_);
    yaw_ = pitch_ = 0;
}

}  // namespace hc
