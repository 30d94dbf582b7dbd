/*
 * Stores each transform's local pose and derives the world pose and its inverse only when they are
 * read. Setters change local values and end in Moved, which marks the cache stale and queues slots
 * in the change lists watching the subtree. Reads go through EnsureWorld or EnsureInverse, which
 * bring the ancestors up to date first and compare stamps to decide what to recompute. World
 * setters convert their input through the parent's inverse, so they also refresh the parent chain.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TransformChangeList.h"
#include "platform/math/Mathf.h"

namespace hc {

namespace {

// A flattened axis gives 0 instead of infinity, which keeps the inverse matrices finite.
float SafeInverse(float s) {
    return s != 0.0f ? 1.0f / s : 0.0f;
}

}  // namespace

// The ancestors' counts are reduced in two parts: this transform's own watches here, then those of
// its subtree in DetachFromParent. With one own watch and two below, they lose 1 and then 2. The
// children are not destroyed here; they become roots.
Transform::~Transform() {
    for (const Watch& w : watches_) w.list->Forget(w.slot);
    if (!watches_.empty()) AddWatchCount(-static_cast<int>(watches_.size()));
    for (Transform* child : children_) child->parent_ = nullptr;
    DetachFromParent();
}

// ---- cache ----------------------------------------------------------------------------------

namespace {
// Stamps of recomputed world poses, unique for the run, so equal stamps mean the same pose.
std::uint64_t g_nextStamp = 1;
}  // namespace

// The parent is refreshed first, so its stamp is current when compared. If the grandparent was
// written, it takes a new stamp, the parent sees the difference and takes one too, and that in
// turn makes this pose stale.
void Transform::EnsureWorld() const {
    if (parent_) {
        parent_->EnsureWorld();
        if (!localChanged_ && parent_->stamp_ == parentStampSeen_) return;
    } else if (!localChanged_) {
        return;
    }
    RefreshWorld();
}

// Needs the parent's cached pose to be current already. The linear part is kept as a matrix
// because a rotation under a non-uniform scale can shear, which worldRotation_ and lossyScale_
// cannot express; lossyScale_ is just the product of the scales per axis.
void Transform::RefreshWorld() const {
    const glm::mat3 local = glm::mat3_cast(localRotation_) *
                            glm::mat3(localScale_.x, 0, 0, 0, localScale_.y, 0, 0, 0, localScale_.z);
    if (parent_) {
        worldLinear_ = parent_->worldLinear_ * local;
        worldPosition_ = parent_->worldLinear_ * localPosition_ + parent_->worldPosition_;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        lossyScale_ = parent_->lossyScale_ * localScale_;
        parentStampSeen_ = parent_->stamp_;
    } else {
        worldLinear_ = local;
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    localChanged_ = false;
    stamp_ = g_nextStamp++;
}

void Transform::EnsureInverse() const {
    EnsureWorld();
    // The first call never matches: inverseStamp_ starts at 0, while stamps given out start at 1.
    if (inverseStamp_ == stamp_) return;
    // Undo this level's scale (a zero scale maps to 0), rotation and offset after the parent's.
    const glm::mat3 undo = glm::mat3(SafeInverse(localScale_.x), 0, 0, 0, SafeInverse(localScale_.y), 0, 0, 0,
                                     SafeInverse(localScale_.z)) *
                           glm::mat3_cast(Rot::Inverse(localRotation_));
    if (parent_) {
        parent_->EnsureInverse();
        inverseLinear_ = undo * parent_->inverseLinear_;
        // For a root at x = 3 with scale 2, the linear part is 0.5 and the offset -1.5, so world x
        // = 5 maps to 2.5 - 1.5 = 1, and back to 1 * 2 + 3 = 5.
        inverseOffset_ = undo * (parent_->inverseOffset_ - localPosition_);
    } else {
        inverseLinear_ = undo;
        inverseOffset_ = undo * -localPosition_;
    }
    inverseStamp_ = stamp_;
}

std::uint64_t Transform::ChangeCount() const {
    EnsureWorld();
    return stamp_;
}

// Setters call this after storing their values. The stale mark is set even when nobody watches,
// since reads depend on it.
void Transform::Moved() {
    if (static_ && !warnedStatic_ && owner_->built_) {
        warnedStatic_ = true;
        Log::Warning("Static object '", owner_->name, "' was moved after it was built");
    }
    localChanged_ = true;
    if (watchedBelow_ == 0) return;
    // A list writing its own poses back does not hear of them; it still hears of what they move.
    for (const Watch& w : watches_) {
        if (!w.list->muted_) w.list->Push(w.slot);
    }
    // A count above this transform's own watches means some lie deeper. They are walked once per
    // round: until a drain starts a new round, their slots are still queued and another walk would
    // add nothing.
    if (watchedBelow_ > static_cast<int>(watches_.size()) && belowReported_ != notifyRound_) {
        belowReported_ = notifyRound_;
        for (Transform* child : children_) {
            if (child->watchedBelow_ > 0) child->NotifyWatchers();
        }
    }
}

// Muting is not checked here, because this transform was moved by a write to an ancestor, not
// written itself. Its own watches are pushed before the round check, since belowReported_ covers
// only those strictly below.
void Transform::NotifyWatchers() {
    for (const Watch& w : watches_) w.list->Push(w.slot);
    if (belowReported_ == notifyRound_) return;
    belowReported_ = notifyRound_;
    for (Transform* child : children_) {
        if (child->watchedBelow_ > 0) child->NotifyWatchers();
    }
}

// Goes up to the root so that each count stays equal to the transform's own watches plus the
// counts of its children.
void Transform::AddWatchCount(int delta) {
    for (Transform* t = this; t; t = t->parent_) t->watchedBelow_ += delta;
}

// ---- local pose -----------------------------------------------------------------------------

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Moved();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    Moved();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Moved();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = q;
    Moved();
}

Vector3 Transform::LocalEulerAngles() const {
    return Rot::ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vector3& euler) {
    SetLocalRotation(Rot::Euler(euler));
}

// ---- world pose -----------------------------------------------------------------------------

Vector3 Transform::Position() const {
    EnsureWorld();
    return worldPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    // If the parent's scale is 0 on an axis, the local coordinate there becomes 0 and Position
    // will not return p.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Moved();
}

Quaternion Transform::Rotation() const {
    EnsureWorld();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent rotation * local = q for the local rotation. Normalizing removes the rounding
    // error of the product; a root stores q as given.
    localRotation_ = parent_ ? glm::normalize(Rot::Inverse(parent_->Rotation()) * q) : q;
    Moved();
}

Vector3 Transform::EulerAngles() const {
    return Rot::ToEuler(Rotation());
}
void Transform::SetEulerAngles(const Vector3& euler) {
    SetRotation(Rot::Euler(euler));
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = glm::normalize(Rot::Inverse(parent_->Rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = q;
    }
    Moved();
}

Vector3 Transform::LossyScale() const {
    EnsureWorld();
    return lossyScale_;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    EnsureWorld();
    glm::mat4 m(worldLinear_);
    // glm matrices are stored by column, and the fourth column holds the translation.
    m[3] = Vector4(worldPosition_, 1.0f);
    return m;
}

Vector3 Transform::Forward() const {
    return Rot::Rotate(Rotation(), Vec::kForward);
}
Vector3 Transform::Right() const {
    return Rot::Rotate(Rotation(), Vec::kRight);
}
Vector3 Transform::Up() const {
    return Rot::Rotate(Rotation(), Vec::kUp);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    EnsureWorld();
    return worldLinear_ * local + worldPosition_;
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
    return Rot::Rotate(Rotation(), local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    EnsureInverse();
    return inverseLinear_ * world + inverseOffset_;
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Rot::Rotate(Rot::Inverse(Rotation()), world);
}

void Transform::Translate(const Vector3& localDelta) {
    // The delta is rotated but not scaled, so its length is in world units even on a scaled
    // object.
    TranslateWorld(TransformDirection(localDelta));
}

void Transform::TranslateWorld(const Vector3& worldDelta) {
    SetPosition(Position() + worldDelta);
}

void Transform::Rotate(const Vector3& eulerDelta) {
    // Multiplying on the right applies the turn in the object's own frame. Normalizing keeps
    // rounding errors from building up over many small turns.
    localRotation_ = glm::normalize(localRotation_ * Rot::Euler(eulerDelta));
    Moved();
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion turn = Rot::AngleAxis(degrees, axis);
    // Both arguments are computed from the old pose before anything is written. Half a turn about
    // the up axis through the origin takes a position of (2, 0, 0) to (-2, 0, 0) and turns the
    // object with it.
    SetPositionAndRotation(point + Rot::Rotate(turn, Position() - point), glm::normalize(turn * Rotation()));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
    if (Vec::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(Rot::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    // A parent from its own subtree is refused, since the cycle would make every walk up the
    // parents endless.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // The world pose has to be read before detaching, while the old parent is still linked.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    DetachFromParent();
    parent_ = parent;
    if (!children_.empty()) ++branchMoves_;
    if (parent_) {
        parent_->children_.push_back(this);
        // Detaching took the subtree's watches off the old ancestors; here the new ones gain them.
        if (watchedBelow_ > 0) parent_->AddWatchCount(watchedBelow_);
    }
    if (keepWorldPose) {
        Vector3 parentScale = Vec::kOne;
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(Rot::Inverse(parent_->Rotation()) * worldRot);
            parentScale = parent_->LossyScale();
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
        }
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
        // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's scale
        // is 0, the world value is kept as the local one. The division is per axis, so a shear
        // from rotated, non-uniform scales is not preserved.
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    // Needed even when the local values are kept: without a parent, EnsureWorld looks only at
    // localChanged_ and would go on returning the pose from under the old parent.
    Moved();
    owner_->OnParentChanged();
}

// Does not mark the pose stale; SetParent does that through Moved once the new parent is linked.
void Transform::DetachFromParent() {
    if (!parent_) return;
    if (watchedBelow_ > 0) parent_->AddWatchCount(-watchedBelow_);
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

// A transform counts as a child of itself, which SetParent's cycle check can rely on.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Among children with the same name, the first in child order wins; null if none matches.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_) {
        if (child->gameObject().name == childName) return child;
    }
    return nullptr;
}

}  // namespace hc
