#include "platform/anim/PoseBinding.h"

#include <bit>
#include <cstdint>

#include "platform/core/GameObject.h"

namespace hc {

namespace {

Transform* FindBelow(Transform& root, std::string_view name) {
    for (Transform* child : root.Children()) {
        GameObject& object = child->gameObject();
        if (object.IsDestroying()) continue;
        if (object.name == name) return child;
        if (Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

// Bit for bit, so that a write is skipped only when it would leave the joint exactly as it is.
template <class T>
bool BindingSameBits(const T& a, const T& b) {
    for (int i = 0; i < T::length(); ++i) {
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
    }
    return true;
}

bool Usable(const Ref<Transform>& target) {
    Transform* t = target.Get();
    return t && !t->gameObject().IsDestroying();
}

}  // namespace

PoseBinding::Joint& PoseBinding::Cached(std::string_view name, size_t hint) {
    // Clips mostly list joints in the same order every frame, so the hint usually hits.
    if (hint < joints_.size() && SameJoint(joints_[hint].name, name)) return joints_[hint];
    for (Joint& j : joints_) {
        if (SameJoint(j.name, name)) return j;
    }
    Joint& j = joints_.emplace_back();
    j.name.assign(name);
    return j;
}

void PoseBinding::Resolve(Transform& root, Joint& joint) {
    Transform* found = joint.name.empty() ? &root : FindBelow(root, joint.name);
    joint.target = found;
    if (found) {
        joint.restRotation = found->LocalRotation();
        joint.restPosition = found->LocalPosition();
        joint.movesPosition = false;
    }
}

void PoseBinding::Apply(Transform& root, const Pose& pose) {
    const auto& posed = pose.Joints();
    for (size_t i = 0; i < posed.size(); ++i) Cached(posed[i].joint, i);

    // Destroyed or missing joints are looked for again each time: the body may have been rebuilt.
    // A character's tree is small, so a clip naming a joint the body lacks costs little.
    for (Joint& j : joints_) {
        if (!Usable(j.target)) Resolve(root, j);
    }

    for (size_t i = 0; i < joints_.size(); ++i) {
        Joint& j = joints_[i];
        Transform* t = j.target.Get();
        if (!t) continue;
        const JointPose* p =
            i < posed.size() && SameJoint(posed[i].joint, j.name) ? &posed[i] : pose.Find(j.name);
        const Quaternion rotation = p ? j.restRotation * p->rotation : j.restRotation;
        if (p && p->hasOffset) j.movesPosition = true;
        // A joint already standing where the pose puts it is not written, so nothing hears it move.
        const bool turns = !BindingSameBits(t->LocalRotation(), rotation);
        if (j.movesPosition) {
            const Vector3 position = p && p->hasOffset ? j.restPosition + p->offset : j.restPosition;
            if (!BindingSameBits(t->LocalPosition(), position)) {
                t->SetLocalPositionAndRotation(position, rotation);
                continue;
            }
        }
        if (turns) t->SetLocalRotation(rotation);
    }
}

}  // namespace hc
