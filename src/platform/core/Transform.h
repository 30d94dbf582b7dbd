#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
//
// The world pose is cached: reads (Position, Rotation, LossyScale, TransformPoint, ...) compute it
// from the parent's cached pose and keep it until it goes stale. A write (local or world pose,
// scale, reparenting) only marks the written transform; each cached pose remembers the stamp of
// the parent pose it was built on, so a read finds a stale ancestor by comparing stamps up the
// chain, with no trigonometry unless something moved. Writing a subtree costs the same however
// large it is, unless a service watches inside it: then the write also walks the watched branches
// to tell their TransformChangeLists (and only those branches, once between two drains).
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Types.h"

namespace hc {

class GameObject;
class TransformChangeList;

// An Object of its own so that Ref<Transform> fields go null with their scene object.
class Transform final : public Object {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    ~Transform() override;

    GameObject& gameObject() const { return *owner_; }

    // Local pose.
    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& euler);

    // World pose.
    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const;  // each in [0, 360)
    void SetEulerAngles(const Vector3& euler);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 LossyScale() const;
    // Local to world, scale included (what TransformPoint applies).
    glm::mat4 LocalToWorldMatrix() const;

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 TransformDirection(const Vector3& local) const;  // rotation only
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;

    // Moves along the object's own axes.
    void Translate(const Vector3& localDelta);
    void TranslateWorld(const Vector3& worldDelta);
    // Euler increment in the object's own frame.
    void Rotate(const Vector3& eulerDelta);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3{0, 1, 0});

    // Hierarchy. Reparenting keeps the world pose unless told otherwise.
    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, bool keepWorldPose = true);
    Transform& Root();
    // Grows each time a transform with children changes parent: the only way an object's root or
    // any ancestor but its parent changes (its own reparenting shows as a new Parent()).
    static std::uint64_t BranchMoves() { return branchMoves_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    bool IsChildOf(const Transform& ancestor) const;
    Transform* Find(std::string_view childName) const;  // direct child by name

    // Grows each time the world pose may have changed (a write to this transform or an ancestor);
    // equal counts mean an unchanged pose.
    std::uint64_t ChangeCount() const;
    // Static objects (the city's buildings and ground) are placed once while they are built. Moving
    // one later still works but is logged once as a warning: services may treat them as fixed.
    bool IsStatic() const { return static_; }
    void SetStatic(bool isStatic) { static_ = isStatic; }

  private:
    friend class Engine;
    friend class TransformChangeList;
    struct Watch {
        TransformChangeList* list;
        int slot;
    };

    void DetachFromParent();
    // The local pose changed: the cached world pose is stale, watchers of this subtree learn of it.
    void Moved();
    // Tells the watchers of this (moved) transform's subtree.
    void NotifyWatchers();
    // A change list drained: what was reported before may need reporting again.
    static void NewNotifyRound() { ++notifyRound_; }
    void AddWatchCount(int delta);
    // Brings the cached world pose up to date with the local pose and the parents'.
    void EnsureWorld() const;
    void RefreshWorld() const;
    void EnsureInverse() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    // What a read checks, kept together: the stamp of the cached pose, the parent stamp it was
    // built on, and whether the local pose changed since.
    mutable std::uint64_t stamp_ = 0;
    mutable std::uint64_t parentStampSeen_ = 0;
    mutable std::uint64_t inverseStamp_ = 0;  // stamp_ when the inverse was built; 0 never
    mutable bool localChanged_ = true;
    bool static_ = false;
    bool warnedStatic_ = false;
    // Watches on this transform, and on it and its whole subtree (a write walks down only where
    // this is above zero).
    int watchedBelow_ = 0;
    // The round in which every watch strictly below this transform was last reported. Until a list
    // drains they are all still queued (a new watch queues itself), so writing an animated skeleton bone by
    // bone, or an object several times in a frame, walks each watched branch once.
    std::uint64_t belowReported_ = 0;
    static inline std::uint64_t notifyRound_ = 1;
    static inline std::uint64_t branchMoves_ = 0;
    std::vector<Watch> watches_;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};

    mutable glm::mat3 worldLinear_{1.0f};  // rotation and scale, to world
    mutable Vector3 worldPosition_{0, 0, 0};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 lossyScale_{1, 1, 1};
    mutable glm::mat3 inverseLinear_{1.0f};  // world to local; a zero scale maps to 0
    mutable Vector3 inverseOffset_{0, 0, 0};
};

}  // namespace hc
