#pragma once
// Records and helpers shared by the parts of the physics world: conversions to and from Bullet, the
// flags kept on collision objects, the broadphase filter and one record per registered component.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShapeFactory.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace hc {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 ToHc(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToHc(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// Bits of a collision object's user index 2.
enum ObjectFlags : int {
    kTrigger = 1,
    kHasBody = 2,
    kDynamic = 4,
    kBodyObject = 8,
};

// Solid contacts count as touching up to this gap; trigger contacts need a real overlap.
constexpr float kContactOffset = 0.01f;

inline bool SameVec(const Vector3& a, const Vector3& b) {
    return a == b;
}
inline bool SameRot(const Quaternion& a, const Quaternion& b) {
    return a == b;
}
inline bool Near(const Vector3& a, const Vector3& b, float eps) {
    Vector3 d = glm::abs(a - b);
    return d.x <= eps && d.y <= eps && d.z <= eps;
}
inline bool Near(const Quaternion& a, const Quaternion& b, float eps) {
    return std::abs(glm::dot(a, b)) >= 1.0f - eps;
}

// Inline forms of the component tests, for the per-step loops.
inline bool Live(const Component& c) {
    return !c.IsDestroying() && c.IsEnabled() && c.gameObject().ActiveInHierarchy();
}
inline Transform& TransformOf(const Component& c) {
    return c.gameObject().transform();
}

// The step loops open each component and then its object, both spread over the heap. Asking for
// them a few records ahead lets those misses overlap instead of stalling one record at a time.
constexpr size_t kPrefetchComponent = 8, kPrefetchObject = 4;
inline void PrefetchComponent(const Component& c) {
    __builtin_prefetch(&c);
}
// Reads the component (asked for earlier); the object's flags sit beside its component list.
inline void PrefetchObject(const Component& c) {
    __builtin_prefetch(&c.gameObject().Components());
}

// Damping per second to Bullet's per-second retention factor.
inline float BulletDamping(float drag) {
    return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f);
}

class Dispatcher : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;
    // Trigger pairs are tested every step, so resting or sleeping bodies keep reporting their stay.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if ((a->getUserIndex2() | b->getUserIndex2()) & kTrigger) {
            return a->checkCollideWith(b) && b->checkCollideWith(a);
        }
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        int f0 = o0->getUserIndex2(), f1 = o1->getUserIndex2();
        int either = f0 | f1;
        if (!(either & kHasBody)) return false;  // static against static
        int b0 = o0->getUserIndex3(), b1 = o1->getUserIndex3();
        if (b0 >= 0 && b0 == b1) return false;                           // parts of one body
        if (!(either & kTrigger) && !(either & kDynamic)) return false;  // nothing can respond
        return true;
    }
};

// Whether an object carries any component with a contact callback, cached until its component
// list changes.
struct ListenerCache {
    size_t count = ~size_t{0};
    const Component* last = nullptr;
    bool any = false;

    bool Listens(const GameObject& object) {
        const auto& components = object.Components();
        const Component* back = components.empty() ? nullptr : components.back().get();
        if (components.size() != count || back != last) {
            count = components.size();
            last = back;
            any = false;
            for (const auto& c : components) {
                if (c->CallbackMask() & kCbContacts) {
                    any = true;
                    break;
                }
            }
        }
        return any;
    }
};

// Where a component last found its body: the parents its lookup walked past up to the body's
// object (or the root when it found none). While those links hold and no body came or went, the
// lookup would find the same body, whatever was reparented elsewhere. A chain too long to keep
// falls back to the world-wide reparent count.
struct BodyChain {
    static constexpr int kMaxLinks = 4;
    const Transform* links[kMaxLinks] = {};
    int count = -1;  // -1: not taken, or longer than kMaxLinks
    bool toRoot = false;
    const Transform* parentSeen = nullptr;
    std::uint64_t branchMovesSeen = 0;

    // `end`: the transform of the body the lookup found, or null.
    void Take(const Transform& from, const Transform* end) {
        parentSeen = from.Parent();
        branchMovesSeen = Transform::BranchMoves();
        toRoot = end == nullptr;
        count = 0;
        if (end == &from) return;
        for (const Transform* p = from.Parent(); p; p = p->Parent()) {
            if (count == kMaxLinks) {
                count = -1;
                return;
            }
            links[count++] = p;
            if (p == end) return;
        }
    }

    bool Holds(const Transform& from) const {
        if (count < 0) return from.Parent() == parentSeen && Transform::BranchMoves() == branchMovesSeen;
        const Transform* p = from.Parent();
        if (count == 0) return !toRoot || p == nullptr;
        for (int i = 0; i < count; ++i, p = p->Parent()) {
            if (p != links[i]) return false;
        }
        return !toRoot || p == nullptr;
    }
};

struct ColliderRec {
    Collider* collider = nullptr;
    std::uint32_t gen = 1;
    bool live = false;
    bool pending = true;
    std::uint64_t order = 0;
    ColliderShapeFactory::Params params;
    ColliderShapeFactory::Built shape;
    std::unique_ptr<btCollisionObject> object;  // standalone: static solid, or any trigger
    bool inWorld = false;
    int body = -1;        // attached body slot
    int childIndex = -1;  // in the body's compound
    bool onBodySolid = false;
    Vector3 pos{0, 0, 0};
    Quaternion rot{1, 0, 0, 0};
    BodyChain chain;
    bool bodyStale = true;  // a body came into its branch: look it up again
    bool moved = true;  // its transform moved since its pose was last pushed
    int layer = 0;
    bool trigger = false;
    ListenerCache listeners;
    bool listens = false;
    std::uint32_t listensStep = 0;  // the step `listens` was found in
};

struct BodyRec {
    Rigidbody* rb = nullptr;
    std::uint32_t gen = 1;
    bool live = false;
    std::uint64_t order = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<int> solids;
    bool useCompound = false;
    bool shapeDirty = true;
    bool inWorld = false;
    bool kinematic = false;
    bool filterDirty = true;
    // Values last pushed into the simulation or published to the component.
    float mass = -1, drag = -1, angularDrag = -1;
    bool useGravity = true;
    int constraints = 0;
    Vector3 com{0, 0, 0};  // scaled, in the object's rotated frame
    Vector3 comField{0, 0, 0};
    Vector3 pubVel{0, 0, 0}, pubAngVel{0, 0, 0};
    Vector3 pubPos{0, 0, 0};
    Quaternion pubRot{1, 0, 0, 0};
    Vector3 preVel{0, 0, 0};
    Vector3 prevPos{0, 0, 0}, curPos{0, 0, 0};
    Quaternion prevRot{1, 0, 0, 0}, curRot{1, 0, 0, 0};
    Vector3 scaleSeen{1, 1, 1};
    bool moved = true;           // its transform was written by someone else since the last sync
    std::vector<int> riders;     // colliders attached to it, solid or trigger
    std::vector<int> jointRefs;  // joints framed on it
    bool kinematicMoved = false;
    Vector3 kinPos{0, 0, 0};
    Quaternion kinRot{1, 0, 0, 0};
    bool wasSleeping = false;
    // Kinematic, out of the simulation and asked nothing (a bone of a ragdoll that is not on): its
    // transform is not watched and a step looks at it only when it stopped being kinematic (see
    // PhysicsWorld::Impl::bodyDormant).
    bool kinematicEditQueued = false;
    // Dynamic and asleep in the simulation for more than a step: the step loops skip it (see
    // PhysicsWorld::Impl::Rest).
    int restTurn = -1, restIndex = -1;  // its bucket and place in it; -1 not resting
    int depth = 0;
    int wheels = 0;
    std::uint32_t wheelStep = 0;  // the step `wheels` was counted in
    int group = 0, mask = 0;
    ListenerCache listeners;
    bool listens = false;  // the body's own object
    std::uint32_t listensStep = 0;
};

// A resting body's public fields when it came to rest, so its turn can tell whether game code
// edited any.
struct BodyFields {
    float mass, drag, angularDrag, maxAngularVelocity;
    Vector3 velocity, angularVelocity, centerOfMass;
    bool isKinematic, useGravity;
    RigidbodyInterpolation interpolation;
    int constraints;

    static BodyFields Of(const Rigidbody& rb) {
        return {rb.mass,         rb.drag,
                rb.angularDrag,  rb.maxAngularVelocity,
                rb.velocity,     rb.angularVelocity,
                rb.centerOfMass, rb.isKinematic,
                rb.useGravity,   rb.interpolation,
                rb.constraints};
    }
    bool operator==(const BodyFields&) const = default;
};

struct WheelRec {
    WheelCollider* wheel = nullptr;
    bool live = false;
    // The body it drives, looked up again when a body comes into its branch, that body goes or its
    // chain of parents changes.
    int body = -1;
    std::uint32_t bodyGen = 0;  // the generation of that body's record when it was found
    BodyChain chain{};
    bool bodyStale = true;
    bool active = false;  // live, enabled and not being destroyed, as of this step's wheel pass
};

// A joint's frames are taken once, when both its bodies exist, in each body's frame. The constraint
// built from them is in the simulation only while it can act (see WorldJoints.cpp).
struct JointRec {
    CharacterJoint* joint = nullptr;
    bool live = false;
    bool pending = false;  // in the list of joints to look at in the next step
    bool framed = false;   // bodyA, bodyB and the frames hold
    std::unique_ptr<btTypedConstraint> constraint;
    int activeIndex = -1;  // in the list of joints with a constraint
    int bodyA = -1, bodyB = -1;
    btTransform frameA = btTransform::getIdentity(), frameB = btTransform::getIdentity();
    Rigidbody* connectedSeen = nullptr;
};

struct Rec2D {
    Component* component = nullptr;
    bool live = false;
    std::uint64_t order = 0;
};

// ---- the world -----------------------------------------------------------------------------------

}  // namespace hc
