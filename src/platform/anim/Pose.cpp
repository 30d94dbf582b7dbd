/*
 * Keeps a list of joint rotations and offsets and combines such lists, either into a new pose
 * (Blend) or onto this one (Overlay). Both go through Mix, which treats a joint missing on one
 * side as being at rest. Slot finds or adds a joint's entry, so setting a joint again replaces it.
 */
#include "platform/anim/Pose.h"

#include <algorithm>

#include "platform/math/Mathf.h"

namespace hc {

JointPose& Pose::Slot(std::string_view joint) {
    for (JointPose& j : joints_) {
        if (SameJoint(j.joint, joint)) return j;
    }
    JointPose& j = joints_.emplace_back();
    j.joint.assign(joint);
    return j;
}

void Pose::Set(std::string_view joint, const Quaternion& rotation) {
    JointPose& j = Slot(joint);
    j.rotation = rotation;
    // The entry may be reused, so an offset from an earlier Set has to be cleared here.
    j.offset = Vector3{0, 0, 0};
    j.hasOffset = false;
}

void Pose::Set(std::string_view joint, const Quaternion& rotation, const Vector3& offset) {
    JointPose& j = Slot(joint);
    j.rotation = rotation;
    j.offset = offset;
    j.hasOffset = true;
}

void Pose::SetEuler(std::string_view joint, const Vector3& euler) {
    Set(joint, Rot::Euler(euler));
}

void Pose::SetEuler(std::string_view joint, const Vector3& euler, const Vector3& offset) {
    Set(joint, Rot::Euler(euler), offset);
}

const JointPose* Pose::Find(std::string_view joint) const {
    for (const JointPose& j : joints_) {
        if (SameJoint(j.joint, joint)) return &j;
    }
    return nullptr;
}

namespace {

// A null side counts as no rotation and zero offset. If only b has an offset of 2 on an axis, t =
// 0.25 gives 0.5 and the result is marked as having an offset.
void Mix(const JointPose* a, const JointPose* b, float t, JointPose& out) {
    const Quaternion ra = a ? a->rotation : kIdentity;
    const Quaternion rb = b ? b->rotation : kIdentity;
    out.rotation = Rot::Slerp(ra, rb, t);
    out.hasOffset = (a && a->hasOffset) || (b && b->hasOffset);
    if (out.hasOffset) {
        const Vector3 oa = a ? a->offset : Vector3{0, 0, 0};
        const Vector3 ob = b ? b->offset : Vector3{0, 0, 0};
        out.offset = Vec::Lerp(oa, ob, t);
    } else {
        out.offset = Vector3{0, 0, 0};
    }
}

}  // namespace

const JointPose* Pose::FindNear(std::string_view joint, size_t hint) const {
    if (hint < joints_.size() && SameJoint(joints_[hint].joint, joint)) return &joints_[hint];
    return Find(joint);
}

void Pose::Blend(const Pose& a, const Pose& b, float t, Pose& out) {
    // Cleared before a and b are read, so out must be a different object from both.
    out.Clear();
    t = Mathf::Clamp01(t);
    // Poses written by the same clip code list their joints in one order, so each joint is first
    // looked for at its own place; when all of b matched that way, b has no joints of its own.
    size_t inPlace = 0;
    for (size_t i = 0; i < a.joints_.size(); ++i) {
        const JointPose& ja = a.joints_[i];
        const JointPose* jb = b.FindNear(ja.joint, i);
        // Only a match at the same index counts. A joint found elsewhere in b leaves the count
        // short, so the second pass runs and skips it by lookup.
        if (jb && jb == b.joints_.data() + i) ++inPlace;
        JointPose& j = out.joints_.emplace_back();
        j.joint = ja.joint;
        Mix(&ja, jb, t, j);
    }
    if (inPlace == b.joints_.size()) return;
    for (size_t i = 0; i < b.joints_.size(); ++i) {
        const JointPose& jb = b.joints_[i];
        if (a.FindNear(jb.joint, i)) continue;
        JointPose& j = out.joints_.emplace_back();
        j.joint = jb.joint;
        Mix(nullptr, &jb, t, j);
    }
}

void Pose::Overlay(const Pose& over, float weight, const std::vector<std::string>& mask) {
    weight = Mathf::Clamp01(weight);
    if (weight <= 0) return;
    for (const JointPose& jo : over.joints_) {
        // An empty mask lets every joint through.
        if (!mask.empty() && std::find(mask.begin(), mask.end(), jo.joint) == mask.end()) continue;
        const JointPose* existing = Find(jo.joint);
        JointPose mixed;
        // Mixed into a local first, because Slot may add an entry and move the storage that
        // existing points into. A joint this pose lacks is blended in from rest.
        Mix(existing, &jo, weight, mixed);
        JointPose& slot = Slot(jo.joint);
        slot.rotation = mixed.rotation;
        slot.offset = mixed.offset;
        slot.hasOffset = mixed.hasOffset;
    }
}

}  // namespace hc
