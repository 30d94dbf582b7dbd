#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

namespace hc {

Vector3 Transform::LocalEulerAngles() const { return Rot::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& euler) { localRotation_ = Rot::Euler(euler); }

Vector3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    localRotation_ = parent_ ? glm::normalize(Rot::Inverse(parent_->Rotation()) * q) : q;
}

Vector3 Transform::EulerAngles() const { return Rot::ToEuler(Rotation()); }
void Transform::SetEulerAngles(const Vector3& euler) { SetRotation(Rot::Euler(euler)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

Vector3 Transform::Forward() const { return Rot::Rotate(Rotation(), Vec::kForward); }
Vector3 Transform::Right() const { return Rot::Rotate(Rotation(), Vec::kRight); }
Vector3 Transform::Up() const { return Rot::Rotate(Rotation(), Vec::kUp); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localPosition_ + Rot::Rotate(localRotation_, local * localScale_);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return Rot::Rotate(Rotation(), local); }

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 p = Rot::Rotate(Rot::Inverse(localRotation_), inParent - localPosition_);
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Rot::Rotate(Rot::Inverse(Rotation()), world);
}

void Transform::Translate(const Vector3& localDelta) { TranslateWorld(TransformDirection(localDelta)); }

void Transform::TranslateWorld(const Vector3& worldDelta) { SetPosition(Position() + worldDelta); }

void Transform::Rotate(const Vector3& eulerDelta) {
    localRotation_ = glm::normalize(localRotation_ * Rot::Euler(eulerDelta));
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion turn = Rot::AngleAxis(degrees, axis);
    SetPosition(point + Rot::Rotate(turn, Position() - point));
    SetRotation(glm::normalize(turn * Rotation()));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - Position();
    if (Vec::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(Rot::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent_ ? parent_->LossyScale() : Vec::kOne;
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    owner_->OnParentChanged();
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_) {
        if (child->gameObject().name == childName) return child;
    }
    return nullptr;
}

}  // namespace hc
