#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/ColliderShapeFactory.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RayShapes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TyreModel.h"
#include "platform/physics/WheelCollider.h"

namespace hc {

namespace {

PhysicsWorld* gCurrent = nullptr;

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

bool SameVec(const Vector3& a, const Vector3& b) {
    return a == b;
}
bool SameRot(const Quaternion& a, const Quaternion& b) {
    return a == b;
}
bool Near(const Vector3& a, const Vector3& b, float eps) {
    Vector3 d = glm::abs(a - b);
    return d.x <= eps && d.y <= eps && d.z <= eps;
}
bool Near(const Quaternion& a, const Quaternion& b, float eps) {
    return std::abs(glm::dot(a, b)) >= 1.0f - eps;
}

// Inline forms of the component tests, for the per-step loops.
inline bool Live(const Component& c) {
    return !c.IsDestroying() && c.IsEnabled() && c.gameObject().ActiveInHierarchy();
}
inline Transform& TransformOf(const Component& c) {
    return c.gameObject().transform();
}

// Damping per second to Bullet's per-second retention factor.
float BulletDamping(float drag) {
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

}  // namespace

// ---- records -------------------------------------------------------------------------------------

// Whether an object carries any component that could want contact callbacks (anything but the
// physics components themselves), cached until its component list changes.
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
                const Component* p = c.get();
                if (!dynamic_cast<const Collider*>(p) && !dynamic_cast<const Rigidbody*>(p) &&
                    !dynamic_cast<const WheelCollider*>(p) && !dynamic_cast<const CharacterJoint*>(p)) {
                    any = true;
                    break;
                }
            }
        }
        return any;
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
    Transform* parentSeen = nullptr;
    Transform* rootSeen = nullptr;
    std::uint32_t bodyGenSeen = 0;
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
    bool kinematicMoved = false;
    Vector3 kinPos{0, 0, 0};
    Quaternion kinRot{1, 0, 0, 0};
    bool wasSleeping = false;
    int depth = 0;
    int wheels = 0;
    int group = 0, mask = 0;
    ListenerCache listeners;
    bool listens = false;  // the body's own object
    std::uint32_t listensStep = 0;
};

struct WheelRec {
    WheelCollider* wheel = nullptr;
    bool live = false;
};

struct JointRec {
    CharacterJoint* joint = nullptr;
    bool live = false;
    std::unique_ptr<btTypedConstraint> constraint;
    int bodyA = -1, bodyB = -1;
    std::uint32_t genA = 0, genB = 0;
    Rigidbody* connectedSeen = nullptr;
};

struct Rec2D {
    Component* component = nullptr;
    bool live = false;
    std::uint64_t order = 0;
};

// ---- the world -----------------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    enum class Mode { Structure, Transforms, Step };

    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    btEmptyShape emptyShape;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    ColliderShapeFactory shapes;
    ContactTracker contacts;

    std::vector<ColliderRec> colliders;
    std::vector<int> freeColliders;
    std::vector<BodyRec> bodies;
    std::vector<int> freeBodies;
    std::vector<int> bodyOrder;  // parents before children
    bool bodyOrderDirty = true;
    std::vector<WheelRec> wheels;
    std::vector<JointRec> joints;
    std::vector<Rec2D> colliders2D, bodies2D;

    std::vector<int> pendingColliders;
    std::vector<int> pendingBodies;
    std::vector<int> pendingScratch;
    bool kinematicToggled = false;
    std::uint32_t stepCount = 1;
    std::vector<ColliderShapeFactory::Built> graveyard;
    std::uint64_t nextOrder = 1;
    std::uint32_t bodyGeneration = 1;
    unsigned matrixVersion = ~0u;
    Vector3 gravitySeen{0, 0, 0};
    float lastDt = 0.02f;
    bool interpolationShown = false;  // some transform shows a pose between two steps
    Collision scratchCollision;

    // Temporary objects for overlap tests.
    btSphereShape probeShape{1.0f};
    btCollisionObject probe;
    btCollisionObject probeTarget;

    Impl() {
        world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        world->getPairCache()->setOverlapFilterCallback(&filter);
        world->setForceUpdateAllAabbs(false);
        world->getDispatchInfo().m_useContinuous = false;
        gravitySeen = Physics::gravity;
        world->setGravity(ToBt(gravitySeen));
        probe.setCollisionShape(&probeShape);
    }

    ~Impl() {
        for (JointRec& j : joints) RemoveConstraint(j);
        for (ColliderRec& c : colliders) {
            if (c.object && c.inWorld) world->removeCollisionObject(c.object.get());
            if (c.collider) c.collider->slot_ = -1;
        }
        for (BodyRec& b : bodies) {
            if (b.body && b.inWorld) world->removeRigidBody(b.body.get());
            if (b.rb) b.rb->slot_ = -1;
        }
        for (WheelRec& w : wheels) {
            if (w.wheel) w.wheel->slot_ = -1;
        }
        for (JointRec& j : joints) {
            if (j.joint) j.joint->slot_ = -1;
        }
        for (Rec2D& r : colliders2D) {
            if (r.component) static_cast<Collider2D*>(r.component)->slot_ = -1;
        }
        for (Rec2D& r : bodies2D) {
            if (r.component) static_cast<Rigidbody2D*>(r.component)->slot_ = -1;
        }
        world.reset();
    }

    // ---- helpers ----

    bool ValidCollider(int slot, std::uint32_t gen) const {
        if (slot < 0 || slot >= static_cast<int>(colliders.size())) return false;
        const ColliderRec& r = colliders[static_cast<size_t>(slot)];
        return r.live && r.gen == gen && Live(*r.collider);
    }

    Rigidbody* BodyOf(const ColliderRec& r) const {
        return r.body >= 0 ? bodies[static_cast<size_t>(r.body)].rb : nullptr;
    }

    // The collider behind a collision object (and a compound child index, or -1).
    int ColliderOf(const btCollisionObject* obj, int childIndex) const {
        if (obj->getUserIndex2() & kBodyObject) {
            const BodyRec& b = bodies[static_cast<size_t>(obj->getUserIndex())];
            if (b.useCompound) {
                if (childIndex < 0 || childIndex >= static_cast<int>(b.solids.size())) return -1;
                return b.solids[static_cast<size_t>(childIndex)];
            }
            return b.solids.size() == 1 ? b.solids[0] : -1;
        }
        return obj->getUserIndex();
    }

    static int LayerBit(int layer) { return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0; }

    // Object pose of a body's transform.
    static void ObjectPose(const Transform& t, Vector3& pos, Quaternion& rot) {
        if (!t.Parent()) {
            pos = t.LocalPosition();
            rot = t.LocalRotation();
            return;
        }
        pos = t.Position();
        rot = t.Rotation();
    }

    int Depth(const Transform& t) const {
        int d = 0;
        for (const Transform* p = t.Parent(); p; p = p->Parent()) ++d;
        return d;
    }

    // ---- registration ----

    int AddCollider(Collider& c) {
        int slot;
        if (!freeColliders.empty()) {
            slot = freeColliders.back();
            freeColliders.pop_back();
        } else {
            slot = static_cast<int>(colliders.size());
            colliders.emplace_back();
        }
        ColliderRec& r = colliders[static_cast<size_t>(slot)];
        std::uint32_t gen = r.gen;
        r = ColliderRec{};
        r.gen = gen;
        r.collider = &c;
        r.live = true;
        r.pending = true;
        r.order = nextOrder++;
        c.slot_ = slot;
        pendingColliders.push_back(slot);
        return slot;
    }

    void DetachFromBody(ColliderRec& r, int slot) {
        if (r.body < 0) return;
        BodyRec& b = bodies[static_cast<size_t>(r.body)];
        if (r.onBodySolid) {
            std::erase(b.solids, slot);
            b.shapeDirty = true;
        }
        r.body = -1;
        r.childIndex = -1;
        r.onBodySolid = false;
    }

    void RemoveStandalone(ColliderRec& r) {
        if (r.object) {
            if (r.inWorld) world->removeCollisionObject(r.object.get());
            r.inWorld = false;
            r.object.reset();
        }
    }

    void RemoveCollider(Collider& c) {
        int slot = c.slot_;
        if (slot < 0) return;
        c.slot_ = -1;
        ColliderRec& r = colliders[static_cast<size_t>(slot)];
        RemoveStandalone(r);
        int body = r.body;
        bool solid = r.onBodySolid;
        DetachFromBody(r, slot);
        if (solid && body >= 0) RebuildBodyShape(bodies[static_cast<size_t>(body)]);
        r.shape = {};
        r.live = false;
        r.collider = nullptr;
        ++r.gen;
        freeColliders.push_back(slot);
        shapes.ReleaseUnused();
    }

    int AddBody(Rigidbody& rb) {
        int slot;
        if (!freeBodies.empty()) {
            slot = freeBodies.back();
            freeBodies.pop_back();
        } else {
            slot = static_cast<int>(bodies.size());
            bodies.emplace_back();
        }
        BodyRec& b = bodies[static_cast<size_t>(slot)];
        std::uint32_t gen = b.gen;
        b = BodyRec{};
        b.gen = gen;
        b.rb = &rb;
        b.live = true;
        b.order = nextOrder++;
        rb.slot_ = slot;
        pendingBodies.push_back(slot);
        ++bodyGeneration;
        bodyOrderDirty = true;
        return slot;
    }

    void RemoveBody(Rigidbody& rb) {
        int slot = rb.slot_;
        if (slot < 0) return;
        rb.slot_ = -1;
        BodyRec& b = bodies[static_cast<size_t>(slot)];
        for (JointRec& j : joints) {
            if (j.constraint && (j.bodyA == slot || j.bodyB == slot)) RemoveConstraint(j);
        }
        if (b.body && b.inWorld) world->removeRigidBody(b.body.get());
        b.inWorld = false;
        // Colliders that rode on it stand alone (or find another body) at the next sync.
        for (size_t i = 0; i < colliders.size(); ++i) {
            ColliderRec& c = colliders[i];
            if (!c.live || c.body != slot) continue;
            if (c.object && c.inWorld) {
                world->removeCollisionObject(c.object.get());
                c.inWorld = false;
            }
            c.object.reset();
            c.body = -1;
            c.childIndex = -1;
            c.onBodySolid = false;
            if (!c.pending) {
                c.pending = true;
                pendingColliders.push_back(static_cast<int>(i));
            }
        }
        b.body.reset();
        b.compound.reset();
        b.solids.clear();
        b.live = false;
        b.rb = nullptr;
        ++b.gen;
        freeBodies.push_back(slot);
        ++bodyGeneration;
        bodyOrderDirty = true;
    }

    // ---- bodies ----

    void CreateBody(BodyRec& b) {
        Transform& t = b.rb->transform();
        Vector3 pos;
        Quaternion rot;
        ObjectPose(t, pos, rot);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &emptyShape, btVector3(0, 0, 0));
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserIndex(static_cast<int>(&b - bodies.data()));
        b.body->setUserIndex3(b.body->getUserIndex());
        b.body->setSleepingThresholds(0.1f, 0.1f);
        // No gyroscopic terms: they blow up once a rotation axis is frozen (zero inertia there).
        b.body->setFlags(b.body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        b.pubPos = pos;
        b.pubRot = rot;
        b.curPos = b.prevPos = pos;
        b.curRot = b.prevRot = rot;
        b.kinematic = b.rb->isKinematic;
        b.shapeDirty = true;
        b.filterDirty = true;
        b.depth = Depth(t);
        b.scaleSeen = t.LossyScale();
        b.comField = b.rb->centerOfMass;
        b.com = b.comField * b.scaleSeen;
        b.body->setWorldTransform(ToBt(pos + rot * b.com, rot));
        b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
        b.body->setLinearVelocity(ToBt(b.rb->velocity));
        b.body->setAngularVelocity(ToBt(b.rb->angularVelocity));
        b.pubVel = b.rb->velocity;
        b.pubAngVel = b.rb->angularVelocity;
    }

    Vector3 ChildPosition(const ColliderRec& r, const BodyRec& b, const Vector3& objPos,
                          const Quaternion& objRot, Quaternion& childRot) const {
        const Transform& t = r.collider->transform();
        Quaternion inv = glm::conjugate(objRot);
        childRot = glm::normalize(inv * t.Rotation());
        return inv * (t.TransformPoint(r.params.center) - objPos) - b.com;
    }

    bool IsDirectShape(const BodyRec& b) const {
        if (b.solids.size() != 1 || b.com != Vector3{0, 0, 0}) return false;
        const ColliderRec& r = colliders[static_cast<size_t>(b.solids[0])];
        return &r.collider->gameObject() == &b.rb->gameObject() && r.params.center == Vector3{0, 0, 0};
    }

    void UpdateMassProps(BodyRec& b) {
        btRigidBody& body = *b.body;
        if (b.kinematic) {
            body.setMassProps(0, btVector3(0, 0, 0));
            // Kinematic, not static: Bullet then derives its velocity from its moves.
            body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
        } else {
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            float mass = std::max(b.rb->mass, 1e-4f);
            btVector3 inertia(0, 0, 0);
            btCollisionShape* shape = body.getCollisionShape();
            if (shape == &emptyShape) {
                inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
            } else {
                shape->calculateLocalInertia(mass, inertia);
            }
            body.setMassProps(mass, inertia);
            int c = b.rb->constraints;
            btVector3 inv = body.getInvInertiaDiagLocal();
            if (c & RigidbodyConstraints::FreezeRotationX) inv.setX(0);
            if (c & RigidbodyConstraints::FreezeRotationY) inv.setY(0);
            if (c & RigidbodyConstraints::FreezeRotationZ) inv.setZ(0);
            body.setInvInertiaDiagLocal(inv);
            btVector3 linear(c & RigidbodyConstraints::FreezePositionX ? 0.0f : 1.0f,
                             c & RigidbodyConstraints::FreezePositionY ? 0.0f : 1.0f,
                             c & RigidbodyConstraints::FreezePositionZ ? 0.0f : 1.0f);
            body.setLinearFactor(linear);
        }
        body.updateInertiaTensor();
        b.mass = b.rb->mass;
        b.constraints = b.rb->constraints;
    }

    void RebuildBodyShape(BodyRec& b) {
        b.shapeDirty = false;
        if (!b.body) return;
        std::sort(b.solids.begin(), b.solids.end(), [this](int x, int y) {
            return colliders[static_cast<size_t>(x)].order < colliders[static_cast<size_t>(y)].order;
        });
        std::unique_ptr<btCompoundShape> old = std::move(b.compound);
        btCollisionShape* shape = &emptyShape;
        b.useCompound = false;
        if (!b.solids.empty()) {
            if (IsDirectShape(b)) {
                ColliderRec& r = colliders[static_cast<size_t>(b.solids[0])];
                shape = r.shape.shape.get();
                r.childIndex = 0;
            } else {
                b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
                Vector3 objPos;
                Quaternion objRot;
                ObjectPose(b.rb->transform(), objPos, objRot);
                for (size_t i = 0; i < b.solids.size(); ++i) {
                    ColliderRec& r = colliders[static_cast<size_t>(b.solids[i])];
                    Quaternion childRot;
                    Vector3 childPos = ChildPosition(r, b, objPos, objRot, childRot);
                    r.pos = childPos;
                    r.rot = childRot;
                    r.childIndex = static_cast<int>(i);
                    b.compound->addChildShape(ToBt(childPos, childRot), r.shape.shape.get());
                }
                shape = b.compound.get();
                b.useCompound = true;
            }
        }
        b.body->setCollisionShape(shape);
        if (b.inWorld) {
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(),
                                                                      &dispatcher);
            world->updateSingleAabb(b.body.get());
        }
        UpdateMassProps(b);
        b.filterDirty = true;
        old.reset();
    }

    // The centre of mass moved: the colliders stay where they are, the body frame shifts.
    void MoveCenterOfMass(BodyRec& b, const Vector3& newCom) {
        btRigidBody& body = *b.body;
        Quaternion rot = ToHc(body.getWorldTransform().getRotation());
        Vector3 shift = rot * (newCom - b.com);
        Vector3 vel = ToHc(body.getLinearVelocity()) + glm::cross(ToHc(body.getAngularVelocity()), shift);
        btTransform t = body.getWorldTransform();
        t.setOrigin(t.getOrigin() + ToBt(shift));
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
        body.setLinearVelocity(ToBt(vel));
        Vector3 delta = newCom - b.com;
        b.com = newCom;
        if (b.useCompound && !b.shapeDirty) {
            for (size_t i = 0; i < b.solids.size(); ++i) {
                ColliderRec& r = colliders[static_cast<size_t>(b.solids[i])];
                r.pos -= delta;
                b.compound->updateChildTransform(static_cast<int>(i), ToBt(r.pos, r.rot), false);
            }
            b.compound->recalculateLocalAabb();
            UpdateMassProps(b);
            if (b.inWorld) world->updateSingleAabb(&body);
        } else {
            b.shapeDirty = true;
        }
    }

    void AddBodyToWorld(BodyRec& b) {
        btRigidBody& body = *b.body;
        if (b.inWorld) world->removeRigidBody(&body);
        UpdateMassProps(b);
        int objFlags = kBodyObject | kHasBody | (b.kinematic ? 0 : kDynamic);
        body.setUserIndex2(objFlags);
        int group = 0, mask = 0;
        for (int s : b.solids) {
            int layer = colliders[static_cast<size_t>(s)].layer;
            group |= LayerBit(layer);
            mask |= Physics::GetLayerCollisionMask(layer);
        }
        if (b.solids.empty()) mask = 0;  // a body without solid colliders touches nothing
        world->addRigidBody(&body, group, mask);
        b.group = group;
        b.mask = mask;
        b.inWorld = true;
        if (b.kinematic) {
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
        }
        ApplyGravityFlag(b);
        b.filterDirty = false;
    }

    void ApplyGravityFlag(BodyRec& b) {
        btRigidBody& body = *b.body;
        b.useGravity = b.rb->useGravity;
        if (b.useGravity && !b.kinematic) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(ToBt(gravitySeen));
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
    }

    // ---- colliders ----

    int DesiredFlags(const ColliderRec& r) const {
        int f = r.trigger ? kTrigger : 0;
        if (r.body >= 0) {
            f |= kHasBody;
            if (!bodies[static_cast<size_t>(r.body)].kinematic) f |= kDynamic;
        }
        return f;
    }

    void ShapePose(const ColliderRec& r, Vector3& pos, Quaternion& rot) const {
        const Transform& t = TransformOf(*r.collider);
        rot = t.Rotation();
        pos = r.params.center == Vector3{0, 0, 0} ? t.Position() : t.TransformPoint(r.params.center);
    }

    void AddStandaloneToWorld(ColliderRec& r, int slot) {
        btCollisionObject& obj = *r.object;
        int flags = DesiredFlags(r);
        int cf = btCollisionObject::CF_STATIC_OBJECT;
        if (r.body >= 0) cf = btCollisionObject::CF_KINEMATIC_OBJECT;
        if (r.trigger) cf |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        obj.setCollisionFlags(cf);
        obj.setUserIndex(slot);
        obj.setUserIndex2(flags);
        obj.setUserIndex3(r.body);
        if (r.inWorld) world->removeCollisionObject(&obj);
        world->addCollisionObject(&obj, LayerBit(r.layer), Physics::GetLayerCollisionMask(r.layer));
        r.inWorld = true;
        // Static objects rest; triggers are tested every step regardless.
        obj.forceActivationState(r.body >= 0 ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }

    // Brings one collider up to date with its component. Returns false if it left the world.
    bool UpdateCollider(int slot, Mode mode) {
        ColliderRec& r = colliders[static_cast<size_t>(slot)];
        Collider& c = *r.collider;
        if (!Live(c)) {
            RemoveCollider(c);
            return false;
        }
        bool wasPending = r.pending;
        r.pending = false;
        Transform& t = TransformOf(c);

        // Which body it rides on.
        Transform* parent = t.Parent();
        Transform* root = &t.Root();
        int body = r.body;
        if (wasPending || parent != r.parentSeen || root != r.rootSeen || r.bodyGenSeen != bodyGeneration) {
            r.parentSeen = parent;
            r.rootSeen = root;
            r.bodyGenSeen = bodyGeneration;
            Rigidbody* rb = c.AttachedRigidbody();
            body = rb && rb->slot_ >= 0 ? rb->slot_ : -1;
        }
        bool trigger = c.isTrigger;
        int layer = c.gameObject().layer;
        ColliderShapeFactory::Params params = ColliderShapeFactory::ParamsOf(c, body >= 0);
        bool wantSolidOnBody = body >= 0 && !trigger;

        bool structural = wasPending || body != r.body || trigger != r.trigger || !r.shape.shape ||
                          !(params == r.params) || wantSolidOnBody != r.onBodySolid;
        if (structural) {
            if (r.onBodySolid || body != r.body) DetachFromBody(r, slot);
            if (!r.shape.shape || !(params == r.params)) {
                if (r.shape.shape) graveyard.push_back(std::move(r.shape));
                r.params = params;
                r.shape = shapes.Build(params, c);
            }
            r.trigger = trigger;
            r.layer = layer;
            r.body = body;
            if (wantSolidOnBody) {
                RemoveStandalone(r);
                BodyRec& b = bodies[static_cast<size_t>(body)];
                if (std::find(b.solids.begin(), b.solids.end(), slot) == b.solids.end())
                    b.solids.push_back(slot);
                r.onBodySolid = true;
                b.shapeDirty = true;
            } else {
                if (!r.object) r.object = std::make_unique<btCollisionObject>();
                r.object->setCollisionShape(r.shape.shape.get());
                ShapePose(r, r.pos, r.rot);
                r.object->setWorldTransform(ToBt(r.pos, r.rot));
                r.object->setInterpolationWorldTransform(r.object->getWorldTransform());
                AddStandaloneToWorld(r, slot);
            }
            return true;
        }
        if (layer != r.layer) {
            r.layer = layer;
            if (r.onBodySolid) {
                bodies[static_cast<size_t>(r.body)].filterDirty = true;
            } else {
                AddStandaloneToWorld(r, slot);
            }
        }
        if (mode == Mode::Structure) return true;

        if (r.onBodySolid) {
            BodyRec& b = bodies[static_cast<size_t>(r.body)];
            if (b.useCompound && r.childIndex >= 0) {
                Vector3 objPos;
                Quaternion objRot;
                ObjectPose(b.rb->transform(), objPos, objRot);
                Quaternion childRot;
                Vector3 childPos = ChildPosition(r, b, objPos, objRot, childRot);
                if (!Near(childPos, r.pos, 1e-5f) || !Near(childRot, r.rot, 1e-7f)) {
                    r.pos = childPos;
                    r.rot = childRot;
                    b.compound->updateChildTransform(r.childIndex, ToBt(childPos, childRot), true);
                    if (b.inWorld) world->updateSingleAabb(b.body.get());
                }
            }
            return true;
        }
        if (DesiredFlags(r) != r.object->getUserIndex2()) AddStandaloneToWorld(r, slot);
        Vector3 pos;
        Quaternion rot;
        ShapePose(r, pos, rot);
        if (!SameVec(pos, r.pos) || !SameRot(rot, r.rot)) {
            r.pos = pos;
            r.rot = rot;
            r.object->setWorldTransform(ToBt(pos, rot));
            r.object->setInterpolationWorldTransform(r.object->getWorldTransform());
            world->updateSingleAabb(r.object.get());
        }
        return true;
    }

    // ---- sync ----

    void SortBodies() {
        bool changed = bodyOrderDirty;
        for (int s : bodyOrder) {
            BodyRec& b = bodies[static_cast<size_t>(s)];
            if (!b.live) {
                changed = true;
                continue;
            }
            if (TransformOf(*b.rb).Parent() || b.depth != 0) {
                int d = Depth(TransformOf(*b.rb));
                if (d != b.depth) {
                    b.depth = d;
                    changed = true;
                }
            }
        }
        if (!changed) return;
        bodyOrderDirty = false;
        bodyOrder.clear();
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (bodies[i].live) bodyOrder.push_back(static_cast<int>(i));
        }
        std::stable_sort(bodyOrder.begin(), bodyOrder.end(), [this](int x, int y) {
            const BodyRec& a = bodies[static_cast<size_t>(x)];
            const BodyRec& b = bodies[static_cast<size_t>(y)];
            return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
        });
    }

    void Sync(Mode mode, float dt) {
        if (Physics::MatrixVersion() != matrixVersion) {
            matrixVersion = Physics::MatrixVersion();
            for (size_t i = 0; i < colliders.size(); ++i) {
                ColliderRec& r = colliders[i];
                if (r.live && r.object && r.inWorld) AddStandaloneToWorld(r, static_cast<int>(i));
            }
            for (BodyRec& b : bodies) b.filterDirty = true;
        }
        if (Physics::gravity != gravitySeen) {
            gravitySeen = Physics::gravity;
            world->setGravity(ToBt(gravitySeen));
            for (BodyRec& b : bodies) {
                if (b.live && b.body) {
                    ApplyGravityFlag(b);
                    if (b.useGravity && !b.kinematic) b.body->activate();
                }
            }
        }

        // New bodies first, so colliders can find them.
        for (size_t i = 0; i < pendingBodies.size(); ++i) {
            int s = pendingBodies[i];
            BodyRec& b = bodies[static_cast<size_t>(s)];
            if (b.live && !b.body) CreateBody(b);
        }
        pendingBodies.clear();

        if (mode == Mode::Structure) {
            pendingScratch.assign(pendingColliders.begin(), pendingColliders.end());
            pendingColliders.clear();
            for (int s : pendingScratch) {
                if (colliders[static_cast<size_t>(s)].live && colliders[static_cast<size_t>(s)].pending) {
                    UpdateCollider(s, mode);
                }
            }
        } else {
            pendingColliders.clear();
            for (size_t i = 0; i < colliders.size(); ++i) {
                if (colliders[i].live) UpdateCollider(static_cast<int>(i), mode);
            }
        }

        for (size_t i = 0; i < bodies.size(); ++i) {
            BodyRec& b = bodies[i];
            if (!b.live || !b.body) continue;
            Rigidbody& rb = *b.rb;
            if (!Live(rb)) {
                RemoveBody(rb);
                continue;
            }
            if (mode != Mode::Structure) {
                const Transform& bt = TransformOf(rb);
                Vector3 scale = bt.Parent() ? bt.LossyScale() : bt.LocalScale();
                if (scale != b.scaleSeen) b.scaleSeen = scale;
                Vector3 com = rb.centerOfMass * b.scaleSeen;
                if (com != b.com) MoveCenterOfMass(b, com);
                b.comField = rb.centerOfMass;
            }
            if (b.shapeDirty) RebuildBodyShape(b);
            if (rb.isKinematic != b.kinematic) {
                b.kinematic = rb.isKinematic;
                b.filterDirty = true;
                kinematicToggled = true;
                ++bodyGeneration;  // attached triggers change their flags
                if (!b.kinematic) {
                    // A body let go starts at rest, unless game code gave it a velocity in this step.
                    Vector3 v = rb.velocity != b.pubVel ? rb.velocity : Vector3{0, 0, 0};
                    Vector3 w = rb.angularVelocity != b.pubAngVel ? rb.angularVelocity : Vector3{0, 0, 0};
                    b.body->setLinearVelocity(btVector3(v.x, v.y, v.z));
                    b.body->setAngularVelocity(btVector3(w.x, w.y, w.z));
                    rb.velocity = b.pubVel = v;
                    rb.angularVelocity = b.pubAngVel = w;
                }
            }
            if (b.filterDirty || !b.inWorld) AddBodyToWorld(b);
            if (rb.mass != b.mass || rb.constraints != b.constraints) UpdateMassProps(b);
            if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
                b.drag = rb.drag;
                b.angularDrag = rb.angularDrag;
                b.body->setDamping(BulletDamping(rb.drag), BulletDamping(rb.angularDrag));
            }
            if (rb.useGravity != b.useGravity) {
                ApplyGravityFlag(b);
                b.body->activate();
            }
            if (mode != Mode::Structure) SyncBodyPose(b, mode, dt);
        }
        if (kinematicToggled) {
            kinematicToggled = false;
            // Colliders whose body changed kinematic state pick up their new flags now.
            for (size_t i = 0; i < colliders.size(); ++i) {
                ColliderRec& r = colliders[i];
                if (r.live && r.object && r.inWorld && DesiredFlags(r) != r.object->getUserIndex2()) {
                    AddStandaloneToWorld(r, static_cast<int>(i));
                }
            }
        }
        if (mode == Mode::Step) SyncJoints();
        graveyard.clear();
        shapes.ReleaseUnused();
    }

    // Game code moved the body's transform since physics last wrote it: place the body there. Only
    // what was written counts: a transform showing an interpolated pose still holds the simulated
    // one for the part the game left alone, so turning an interpolated body keeps it where the
    // simulation has it (and a write never touches the velocity).
    void TakeTransformWrite(BodyRec& b, const Transform& t) {
        Vector3 pos;
        Quaternion rot;
        ObjectPose(t, pos, rot);
        const bool movedPos = !SameVec(pos, b.pubPos), movedRot = !SameRot(rot, b.pubRot);
        if (!movedPos && !movedRot) return;
        if (movedPos) b.curPos = b.prevPos = pos;
        if (movedRot) b.curRot = b.prevRot = rot;
        b.pubPos = pos;
        b.pubRot = rot;
        btRigidBody& body = *b.body;
        body.setWorldTransform(ToBt(b.curPos + b.curRot * b.com, b.curRot));
        body.setInterpolationWorldTransform(body.getWorldTransform());
        if (b.inWorld) world->updateSingleAabb(&body);
        if (!b.kinematic) body.activate();
    }

    void SyncBodyPose(BodyRec& b, Mode mode, float dt) {
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        Transform& t = TransformOf(rb);
        TakeTransformWrite(b, t);
        if (mode != Mode::Step) return;
        const Vector3 pos = b.curPos;
        const Quaternion rot = b.curRot;

        b.kinematicMoved = false;
        if (b.kinematic) {
            body.setInterpolationWorldTransform(body.getWorldTransform());
            b.preVel = Vector3{0, 0, 0};
            if (rb.hasMovePosition_ || rb.hasMoveRotation_) {
                b.kinPos = rb.hasMovePosition_ ? rb.movePosition_ : pos;
                b.kinRot = rb.hasMoveRotation_ ? rb.moveRotation_ : rot;
                body.setWorldTransform(ToBt(b.kinPos + b.kinRot * b.com, b.kinRot));
                b.kinematicMoved = true;
                b.preVel = (b.kinPos - pos) / dt;
            }
            rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
            rb.force_ = rb.torque_ = rb.linearImpulse_ = rb.angularImpulse_ = Vector3{0, 0, 0};
            rb.hasForces_ = false;
            rb.wakeRequest_ = rb.sleepRequest_ = false;
            return;
        }

        if (rb.hasMovePosition_ || rb.hasMoveRotation_) {
            Vector3 p = rb.hasMovePosition_ ? rb.movePosition_ : pos;
            Quaternion q = rb.hasMoveRotation_ ? rb.moveRotation_ : rot;
            body.setWorldTransform(ToBt(p + q * b.com, q));
            body.setInterpolationWorldTransform(body.getWorldTransform());
            if (b.inWorld) world->updateSingleAabb(&body);
            body.activate();
            rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
        }
        if (rb.velocity != b.pubVel) {
            body.setLinearVelocity(ToBt(rb.velocity));
            body.activate();
        }
        if (rb.angularVelocity != b.pubAngVel) {
            body.setAngularVelocity(ToBt(rb.angularVelocity));
            body.activate();
        }
        if (rb.hasForces_) {
            body.activate();
            body.applyCentralForce(ToBt(rb.force_));
            body.applyTorque(ToBt(rb.torque_));
            body.applyCentralImpulse(ToBt(rb.linearImpulse_));
            body.applyTorqueImpulse(ToBt(rb.angularImpulse_));
            rb.force_ = rb.torque_ = rb.linearImpulse_ = rb.angularImpulse_ = Vector3{0, 0, 0};
            rb.hasForces_ = false;
        }
        if (rb.wakeRequest_) body.activate(true);
        if (rb.sleepRequest_) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.forceActivationState(ISLAND_SLEEPING);
        }
        rb.wakeRequest_ = rb.sleepRequest_ = false;
        if (rb.constraints & RigidbodyConstraints::FreezeRotation) FreezeAngular(b);
        b.preVel = ToHc(body.getLinearVelocity());
    }

    // Removes spin about the frozen axes of the body's own frame.
    void FreezeAngular(BodyRec& b) {
        btRigidBody& body = *b.body;
        const btMatrix3x3& basis = body.getWorldTransform().getBasis();
        btVector3 local = basis.transpose() * body.getAngularVelocity();
        int c = b.rb->constraints;
        if (c & RigidbodyConstraints::FreezeRotationX) local.setX(0);
        if (c & RigidbodyConstraints::FreezeRotationY) local.setY(0);
        if (c & RigidbodyConstraints::FreezeRotationZ) local.setZ(0);
        body.setAngularVelocity(basis * local);
    }

    void WriteBack() {
        for (int s : bodyOrder) {
            BodyRec& b = bodies[static_cast<size_t>(s)];
            if (!b.live || !b.body || !b.inWorld) continue;
            Rigidbody& rb = *b.rb;
            btRigidBody& body = *b.body;
            Transform& t = TransformOf(rb);
            if (b.kinematic) {
                if (b.kinematicMoved) {
                    t.SetPosition(b.kinPos);
                    t.SetRotation(b.kinRot);
                    ObjectPose(t, b.pubPos, b.pubRot);
                }
                b.prevPos = b.curPos = b.pubPos;
                b.prevRot = b.curRot = b.pubRot;
                rb.velocity = b.pubVel = b.preVel;
                rb.angularVelocity = b.pubAngVel = ToHc(body.getAngularVelocity());
                continue;
            }
            bool sleeping = !body.isActive();
            if (sleeping && b.wasSleeping) {
                b.prevPos = b.curPos;
                b.prevRot = b.curRot;
                continue;
            }
            b.wasSleeping = sleeping;
            rb.sleeping_ = sleeping;
            if (rb.maxAngularVelocity >= 0) {
                btVector3 w = body.getAngularVelocity();
                float max = rb.maxAngularVelocity;
                if (w.length2() > max * max) body.setAngularVelocity(w * (max / w.length()));
            }
            if (rb.constraints & RigidbodyConstraints::FreezeRotation) FreezeAngular(b);
            const btTransform& wt = body.getWorldTransform();
            Quaternion rot = glm::normalize(ToHc(wt.getRotation()));
            Vector3 pos = ToHc(wt.getOrigin()) - rot * b.com;
            if (t.Parent()) {
                t.SetPosition(pos);
                t.SetRotation(rot);
                ObjectPose(t, b.pubPos, b.pubRot);
            } else {
                t.SetLocalPosition(pos);
                t.SetLocalRotation(rot);
                b.pubPos = pos;
                b.pubRot = rot;
            }
            b.prevPos = b.curPos;
            b.prevRot = b.curRot;
            b.curPos = b.pubPos;
            b.curRot = b.pubRot;
            rb.velocity = b.pubVel = ToHc(body.getLinearVelocity());
            rb.angularVelocity = b.pubAngVel = ToHc(body.getAngularVelocity());
        }
    }

    // ---- joints ----

    void RemoveConstraint(JointRec& j) {
        if (!j.constraint) return;
        world->removeConstraint(j.constraint.get());
        j.constraint.reset();
        j.bodyA = j.bodyB = -1;
    }

    void SyncJoints() {
        for (JointRec& j : joints) {
            if (!j.live) continue;
            CharacterJoint& cj = *j.joint;
            Rigidbody* own = cj.gameObject().GetComponent<Rigidbody>();
            Rigidbody* other = cj.connectedBody.Get();
            int a = own ? own->slot_ : -1;
            int b = other ? other->slot_ : -1;
            bool valid = j.constraint && a == j.bodyA && b == j.bodyB && other == j.connectedSeen &&
                         (a < 0 || bodies[static_cast<size_t>(a)].gen == j.genA) &&
                         (b < 0 || bodies[static_cast<size_t>(b)].gen == j.genB);
            if (valid) continue;
            RemoveConstraint(j);
            j.connectedSeen = other;
            if (a < 0 || !bodies[static_cast<size_t>(a)].inWorld) continue;
            if (other && (b < 0 || !bodies[static_cast<size_t>(b)].inWorld)) continue;
            BodyRec& ba = bodies[static_cast<size_t>(a)];
            const Transform& t = cj.transform();
            Vector3 anchor = t.TransformPoint(cj.anchor);
            Vector3 x = Vec::Normalize(t.TransformDirection(cj.axis));
            if (x == Vec::kZero) x = t.Right();
            Vector3 y = Vec::Normalize(Vec::ProjectOnPlane(t.TransformDirection(cj.swingAxis), x));
            if (y == Vec::kZero)
                y = std::abs(x.y) < 0.9f ? Vec::Normalize(glm::cross(x, Vec::kUp)) : t.Forward();
            Vector3 z = glm::cross(x, y);
            btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
            float mid = (cj.lowTwistLimit + cj.highTwistLimit) * 0.5f * Mathf::kDeg2Rad;
            btMatrix3x3 twist(btQuaternion(btVector3(1, 0, 0), mid));
            btTransform frame(basis, ToBt(anchor));
            btTransform frameA = ba.body->getWorldTransform().inverse() * frame;
            frameA.setBasis(frameA.getBasis() * twist);
            std::unique_ptr<btConeTwistConstraint> c;
            if (other) {
                BodyRec& bb = bodies[static_cast<size_t>(b)];
                btTransform frameB = bb.body->getWorldTransform().inverse() * frame;
                c = std::make_unique<btConeTwistConstraint>(*ba.body, *bb.body, frameA, frameB);
                j.genB = bb.gen;
            } else {
                c = std::make_unique<btConeTwistConstraint>(*ba.body, frameA);
            }
            float twistSpan = std::max(0.0f, (cj.highTwistLimit - cj.lowTwistLimit) * 0.5f) * Mathf::kDeg2Rad;
            c->setLimit(std::max(cj.swing2Limit, 0.0f) * Mathf::kDeg2Rad,
                        std::max(cj.swing1Limit, 0.0f) * Mathf::kDeg2Rad, twistSpan);
            world->addConstraint(c.get(), !cj.enableCollision);
            j.constraint = std::move(c);
            j.bodyA = a;
            j.bodyB = b;
            j.genA = ba.gen;
        }
    }

    // ---- wheels ----

    // One ray query: closest hit or every hit (one per collider). Primitive shapes are tested exactly
    // here while the broadphase walks the ray; meshes and hulls go through Bullet.
    struct RayQuery : btCollisionWorld::RayResultCallback {
        struct Hit {
            int slot;
            btScalar t;
            btVector3 normal;
        };
        const Impl* impl;
        int mask;
        bool triggers;
        const btCollisionObject* ignore;
        btVector3 from, dir;
        btScalar length;
        std::vector<Hit>* all;  // null: closest only
        mutable Hit best{-1, 0, btVector3(0, 0, 0)};

        RayQuery(const Impl* i, const Vector3& origin, const Vector3& direction, float len, int m, bool t,
                 const btCollisionObject* ig, std::vector<Hit>* hits)
            : impl(i),
              mask(m),
              triggers(t),
              ignore(ig),
              from(ToBt(origin)),
              dir(ToBt(direction)),
              length(len),
              all(hits) {
            best.t = len;
        }

        void Record(int slot, btScalar t, const btVector3& n) const {
            if (all) {
                for (Hit& h : *all) {
                    if (h.slot == slot) {
                        if (t < h.t) h = Hit{slot, t, n};
                        return;
                    }
                }
                all->push_back(Hit{slot, t, n});
            } else if (best.slot < 0 || t < best.t) {
                best = Hit{slot, t, n};
            }
        }

        static bool Primitive(const btCollisionShape* shape) {
            int type = shape->getShapeType();
            return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE ||
                   type == CAPSULE_SHAPE_PROXYTYPE || type == EMPTY_SHAPE_PROXYTYPE;
        }

        // False when this collider's shape was tested here (or needs no test).
        bool TestHere(int slot, const btTransform& pose) const {
            const ColliderRec& r = impl->colliders[static_cast<size_t>(slot)];
            if (!(LayerBit(r.layer) & mask) || r.collider->IsDestroying()) return false;
            btScalar t;
            btVector3 n;
            RayShapes::Result result = RayShapes::Cast(r.shape.shape.get(), pose, from, dir, best.t, t, n);
            if (result == RayShapes::kUnsupported) return true;
            if (all) {
                // Every hit along the full length.
                result = RayShapes::Cast(r.shape.shape.get(), pose, from, dir, length, t, n);
            }
            if (result == RayShapes::kHit) Record(slot, t, n);
            return false;
        }

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            int flags = obj->getUserIndex2();
            if (obj == ignore || (!triggers && (flags & kTrigger))) return false;
            if (!(proxy->m_collisionFilterGroup & mask)) return false;
            if (flags & kBodyObject) {
                const BodyRec& b = impl->bodies[static_cast<size_t>(obj->getUserIndex())];
                if (b.useCompound) {
                    for (int s : b.solids) {
                        if (!Primitive(impl->colliders[static_cast<size_t>(s)].shape.shape.get()))
                            return true;
                    }
                    for (size_t i = 0; i < b.solids.size(); ++i) {
                        TestHere(b.solids[i], obj->getWorldTransform() *
                                                  b.compound->getChildTransform(static_cast<int>(i)));
                    }
                    return false;
                }
                if (b.solids.size() != 1) return false;
                return TestHere(b.solids[0], obj->getWorldTransform());
            }
            return TestHere(obj->getUserIndex(), obj->getWorldTransform());
        }

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            int slot = impl->ColliderOf(r.m_collisionObject,
                                        r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
            btScalar current = all ? btScalar(1) : best.t / length;
            if (slot < 0 || impl->colliders[static_cast<size_t>(slot)].collider->IsDestroying())
                return current;
            if ((r.m_collisionObject->getUserIndex2() & kBodyObject) &&
                !(LayerBit(impl->colliders[static_cast<size_t>(slot)].layer) & mask)) {
                return current;
            }
            m_collisionObject = r.m_collisionObject;
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            Record(slot, r.m_hitFraction * length, n);
            return all ? btScalar(1) : best.t / length;
        }
    };

    void UpdateWheels(float dt) {
        // Enabled wheels per body, for the sprung mass.
        for (BodyRec& b : bodies) b.wheels = 0;
        for (WheelRec& w : wheels) {
            if (!w.live || !w.wheel->IsActiveAndEnabled() || w.wheel->IsDestroying()) continue;
            Rigidbody* rb = w.wheel->AttachedRigidbody();
            if (rb && rb->slot_ >= 0) ++bodies[static_cast<size_t>(rb->slot_)].wheels;
        }
        for (WheelRec& w : wheels) {
            if (!w.live) continue;
            WheelCollider& wheel = *w.wheel;
            if (!wheel.IsActiveAndEnabled() || wheel.IsDestroying()) continue;
            Rigidbody* rb = wheel.AttachedRigidbody();
            BodyRec* b = rb && rb->slot_ >= 0 ? &bodies[static_cast<size_t>(rb->slot_)] : nullptr;
            if (!b || !b->body || !b->inWorld || b->kinematic) {
                wheel.hasHit_ = false;
                wheel.isGrounded = false;
                continue;
            }
            UpdateWheel(wheel, *b, dt);
        }
    }

    void UpdateWheel(WheelCollider& w, BodyRec& b, float dt) {
        btRigidBody& body = *b.body;
        if (std::abs(w.motorTorque) > 0) body.activate();
        const float g = Vec::Magnitude(gravitySeen);
        const float sprung = std::max(b.rb->mass, 1e-4f) / static_cast<float>(std::max(b.wheels, 1));
        w.sprungMass = sprung;
        const Transform& t = w.transform();
        const float scale = std::abs(t.LossyScale().y);
        const float radius = std::max(w.radius * scale, 1e-3f);
        const float travel = std::max(w.suspensionDistance * scale, 0.0f);
        // Wheels heavier than a quarter of their share of the vehicle would only drag it along.
        const float inertia =
            std::max(std::min(0.5f * std::max(w.mass, 1e-3f), 0.25f * sprung) * radius * radius, 1e-3f);
        const Quaternion rot = t.Rotation();
        const Vector3 up = Rot::Rotate(rot, Vec::kUp);
        const Vector3 top = t.TransformPoint(w.center);

        auto spinFree = [&] {
            w.spin_ += dt * w.motorTorque / inertia;
            float slow = dt * std::max(w.brakeTorque, 0.0f) / inertia;
            w.spin_ = Mathf::MoveTowards(w.spin_, 0.0f, slow);
            w.spin_ /= 1.0f + dt * std::max(w.wheelDampingRate, 0.0f) / inertia;
        };

        if (!body.isActive()) {
            // A parked vehicle keeps its last contact.
            w.rpm = w.spin_ * 60.0f / (2.0f * Mathf::kPi);
            return;
        }
        const float rayLength = travel + radius;
        RayQuery ray(this, top, -up, rayLength, Physics::GetLayerCollisionMask(w.gameObject().layer), false,
                     &body, nullptr);
        world->rayTest(ray.from, ToBt(top - up * rayLength), ray);
        if (ray.best.slot < 0) {
            spinFree();
            w.hasHit_ = false;
            w.isGrounded = false;
            w.hit_ = WheelHit{};
            w.extension_ = travel;
            w.rollAngle_ = std::fmod(w.rollAngle_ + w.spin_ * dt, 2.0f * Mathf::kPi);
            w.rpm = w.spin_ * 60.0f / (2.0f * Mathf::kPi);
            return;
        }
        float hitDistance = ray.best.t;
        Vector3 point = top - up * hitDistance;
        Vector3 n = Vec::Normalize(ToHc(ray.best.normal));
        if (n == Vec::kZero) n = up;
        float x = std::clamp(hitDistance - radius, 0.0f, travel);
        float compression = travel - x;

        // Relative velocity at the contact.
        Vector3 com = ToHc(body.getCenterOfMassPosition());
        Vector3 v = ToHc(body.getVelocityInLocalPoint(ToBt(point - com)));
        const ColliderRec& groundRec = colliders[static_cast<size_t>(ray.best.slot)];
        btRigidBody* ground =
            groundRec.body >= 0 ? bodies[static_cast<size_t>(groundRec.body)].body.get() : nullptr;
        if (ground)
            v -= ToHc(ground->getVelocityInLocalPoint(ToBt(point) - ground->getCenterOfMassPosition()));

        // Suspension.
        const JointSpring& spring = w.suspensionSpring;
        float compressionRate = -Vec::Dot(v, up);
        float load = sprung * g + spring.spring * (compression - spring.targetPosition * travel) +
                     spring.damper * compressionRate;
        if (hitDistance < radius) load += 10.0f * spring.spring * (radius - hitDistance);
        load = std::max(load, 0.0f);

        // Tyre frame on the ground.
        Quaternion steer = rot * Rot::AngleAxis(w.steerAngle, Vec::kUp);
        Vector3 f0 = Rot::Rotate(steer, Vec::kForward);
        Vector3 f = Vec::Normalize(f0 - n * Vec::Dot(f0, n));
        Vector3 s = Vec::Normalize(glm::cross(n, f));
        float fx = 0, fy = 0, forwardSlip = 0, sidewaysSlip = 0;
        w.spin_ += dt * w.motorTorque / inertia;
        if (f != Vec::kZero && s != Vec::kZero) {
            float vx = Vec::Dot(v, f), vy = Vec::Dot(v, s);
            float surface = w.spin_ * radius;
            forwardSlip = TyreModel::ForwardSlip(surface, vx);
            sidewaysSlip = TyreModel::SidewaysSlip(vy, vx);
            const float staticLoad = sprung * g;
            WheelFrictionCurve fc = TyreModel::InCoefficients(w.forwardFriction, staticLoad);
            WheelFrictionCurve sc = TyreModel::InCoefficients(w.sidewaysFriction, staticLoad);
            float kx = std::max(fc.stiffness, 0.0f), ky = std::max(sc.stiffness, 0.0f);
            fx = Mathf::Sign(forwardSlip) * TyreModel::Evaluate(fc, forwardSlip) * kx * load;
            if (forwardSlip == 0) fx = 0;
            fy = -Mathf::Sign(sidewaysSlip) * TyreModel::Evaluate(sc, sidewaysSlip) * ky * load;
            if (sidewaysSlip == 0) fy = 0;
            // Never more than what ends the slip in this step.
            float fxStop = (surface - vx) / (dt * (radius * radius / inertia + 1.0f / sprung));
            if (std::abs(fx) > std::abs(fxStop)) fx = fxStop;
            float fyStop = -vy * sprung / dt;
            if (std::abs(fy) > std::abs(fyStop)) fy = fyStop;
            float maxX = TyreModel::Peak(fc) * kx * load, maxY = TyreModel::Peak(sc) * ky * load;
            if (maxX > 0 && maxY > 0) {
                float e = (fx / maxX) * (fx / maxX) + (fy / maxY) * (fy / maxY);
                if (e > 1) {
                    float k = 1.0f / std::sqrt(e);
                    fx *= k;
                    fy *= k;
                }
            } else {
                if (maxX <= 0) fx = 0;
                if (maxY <= 0) fy = 0;
            }
            w.spin_ -= dt * fx * radius / inertia;
        }
        float slow = dt * std::max(w.brakeTorque, 0.0f) / inertia;
        w.spin_ = Mathf::MoveTowards(w.spin_, 0.0f, slow);
        w.spin_ /= 1.0f + dt * std::max(w.wheelDampingRate, 0.0f) / inertia;

        Vector3 force = up * load + f * fx + s * fy;
        Vector3 at = point + up * w.forceAppPointDistance;
        body.applyForce(ToBt(force), ToBt(at - com));
        if (ground && !ground->isStaticOrKinematicObject()) {
            ground->activate();
            ground->applyForce(ToBt(-force), ToBt(at) - ground->getCenterOfMassPosition());
        }

        w.hasHit_ = true;
        w.isGrounded = true;
        w.extension_ = x;
        w.hit_.collider = groundRec.collider;
        w.ground_ = groundRec.collider;
        w.hit_.point = point;
        w.hit_.normal = n;
        w.hit_.forwardDir = f;
        w.hit_.sidewaysDir = s;
        w.hit_.force = load;
        w.hit_.forwardSlip = forwardSlip;
        w.hit_.sidewaysSlip = sidewaysSlip;
        w.rollAngle_ = std::fmod(w.rollAngle_ + w.spin_ * dt, 2.0f * Mathf::kPi);
        w.rpm = w.spin_ * 60.0f / (2.0f * Mathf::kPi);
    }

    // ---- contacts ----

    Vector3 PreVelocity(const ColliderRec& r) const {
        return r.body >= 0 ? bodies[static_cast<size_t>(r.body)].preVel : Vector3{0, 0, 0};
    }

    // Whether any component would hear about contacts of this collider.
    // Found once per step and only for colliders in contact.
    bool Listens(int slot) {
        ColliderRec& r = colliders[static_cast<size_t>(slot)];
        if (r.listensStep != stepCount) {
            r.listensStep = stepCount;
            r.listens = r.listeners.Listens(r.collider->gameObject());
        }
        if (r.listens) return true;
        if (r.body < 0) return false;
        BodyRec& b = bodies[static_cast<size_t>(r.body)];
        if (&b.rb->gameObject() == &r.collider->gameObject()) return false;  // asked above
        if (b.listensStep != stepCount) {
            b.listensStep = stepCount;
            b.listens = b.listeners.Listens(b.rb->gameObject());
        }
        return b.listens;
    }

    void GatherContacts() {
        contacts.BeginStep();
        int count = dispatcher.getNumManifolds();
        for (int m = 0; m < count; ++m) {
            btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            int points = manifold->getNumContacts();
            if (points == 0) continue;
            const btCollisionObject* o0 = manifold->getBody0();
            const btCollisionObject* o1 = manifold->getBody1();
            bool trigger = ((o0->getUserIndex2() | o1->getUserIndex2()) & kTrigger) != 0;
            float threshold = trigger ? 0.0f : kContactOffset;
            // Bodies at rest on each other (or on static ground) keep touching without stays;
            // triggers report theirs regardless.
            if (!trigger && !o0->isActive() && !o1->isActive()) continue;  // kept by EndStep
            bool perPoint = false;
            if (o0->getUserIndex2() & kBodyObject)
                perPoint |= bodies[static_cast<size_t>(o0->getUserIndex())].useCompound;
            if (o1->getUserIndex2() & kBodyObject)
                perPoint |= bodies[static_cast<size_t>(o1->getUserIndex())].useCompound;
            int event = -1, ca = -1, cb = -1;
            bool withPoints = false;
            for (int p = 0; p < points; ++p) {
                const btManifoldPoint& pt = manifold->getContactPoint(p);
                if (pt.getDistance() > threshold) continue;
                if (event < 0 || perPoint) {
                    ca = ColliderOf(o0, pt.m_index0);
                    cb = ColliderOf(o1, pt.m_index1);
                    if (ca < 0 || cb < 0 || ca == cb) {
                        event = -1;
                        continue;
                    }
                    const ColliderRec& ra = colliders[static_cast<size_t>(ca)];
                    const ColliderRec& rb = colliders[static_cast<size_t>(cb)];
                    if (!ra.live || !rb.live) {
                        event = -1;
                        continue;
                    }
                    event = contacts.Touch(ca, ra.gen, cb, rb.gen, trigger);
                    withPoints = !trigger && (Listens(ca) || Listens(cb));
                }
                if (withPoints) {
                    Vector3 normalOnB = ToHc(pt.m_normalWorldOnB);
                    contacts.AddPoint(
                        event, ca, (ToHc(pt.getPositionWorldOnA()) + ToHc(pt.getPositionWorldOnB())) * 0.5f,
                        normalOnB, normalOnB * pt.getAppliedImpulse(), pt.getDistance());
                }
            }
        }
        contacts.EndStep([this](int slot, std::uint32_t gen) { return ValidCollider(slot, gen); },
                         [this](int slot, std::uint32_t gen) {
                             // A collider switched off since has a new generation by the next step.
                             const ColliderRec& r = colliders[static_cast<size_t>(slot)];
                             if (!r.live || r.gen != gen) return false;
                             if (r.body < 0) return true;
                             const BodyRec& b = bodies[static_cast<size_t>(r.body)];
                             return b.body && !b.body->isActive();
                         });
    }

    template <class F>
    void Notify(GameObject& object, F&& call) {
        Engine* engine = Engine::CurrentOrNull();
        const auto& components = object.Components();
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!c->CanRun()) continue;
            if (engine) {
                engine->Guard([&] { call(*c); });
            } else {
                call(*c);
            }
        }
    }

    // Tells the components of `self`'s object, and of its body's object, about `other`.
    template <class F>
    void NotifySide(int self, F&& call) {
        const ColliderRec& r = colliders[static_cast<size_t>(self)];
        const std::uint32_t gen = r.gen;
        GameObject& object = r.collider->gameObject();
        Rigidbody* rb = BodyOf(r);
        GameObject* owner = rb ? &rb->gameObject() : nullptr;
        Notify(object, call);
        // The record may have moved or gone during the calls.
        if (owner && owner != &object && ValidCollider(self, gen)) Notify(*owner, call);
    }

    void FillCollision(int self, int other, const ContactTracker::Event& e) {
        Collision& c = scratchCollision;
        const ColliderRec& ro = colliders[static_cast<size_t>(other)];
        const ColliderRec& rs = colliders[static_cast<size_t>(self)];
        c.collider = ro.collider;
        c.rigidbody = BodyOf(ro);
        c.gameObject = &ro.collider->gameObject();
        c.transform = &ro.collider->transform();
        c.relativeVelocity = PreVelocity(ro) - PreVelocity(rs);
        c.contacts.clear();
        c.impulse = Vector3{0, 0, 0};
        float sign = self == e.a ? 1.0f : -1.0f;
        const auto& points = contacts.Points();
        for (int p = e.firstPoint; p >= 0; p = points[static_cast<size_t>(p)].next) {
            const ContactTracker::Point& pt = points[static_cast<size_t>(p)];
            c.contacts.push_back(
                ContactPoint{pt.point, pt.normal * sign, pt.separation, rs.collider, ro.collider});
            c.impulse += pt.impulse * sign;
        }
    }

    void DeliverEvent(const ContactTracker::Event& e) {
        if (!ValidCollider(e.a, e.genA) || !ValidCollider(e.b, e.genB)) return;
        if (!Listens(e.a) && !Listens(e.b)) return;
        for (int side = 0; side < 2; ++side) {
            int self = side == 0 ? e.a : e.b;
            int other = side == 0 ? e.b : e.a;
            if (!ValidCollider(e.a, e.genA) || !ValidCollider(e.b, e.genB)) return;
            Collider& otherCollider = *colliders[static_cast<size_t>(other)].collider;
            if (e.trigger) {
                switch (e.phase) {
                    case ContactTracker::Phase::Enter:
                        NotifySide(self, [&](Component& c) { c.OnTriggerEnter(otherCollider); });
                        break;
                    case ContactTracker::Phase::Stay:
                        NotifySide(self, [&](Component& c) { c.OnTriggerStay(otherCollider); });
                        break;
                    case ContactTracker::Phase::Exit:
                        NotifySide(self, [&](Component& c) { c.OnTriggerExit(otherCollider); });
                        break;
                }
            } else {
                if (e.phase == ContactTracker::Phase::Exit) continue;
                FillCollision(self, other, e);
                const Collision& collision = scratchCollision;
                if (e.phase == ContactTracker::Phase::Enter) {
                    NotifySide(self, [&](Component& c) { c.OnCollisionEnter(collision); });
                } else {
                    NotifySide(self, [&](Component& c) { c.OnCollisionStay(collision); });
                }
            }
        }
    }

    void DeliverContacts() {
        const auto& events = contacts.Events();
        // Indices, since callbacks never add events but may invalidate references through removals.
        for (auto phase :
             {ContactTracker::Phase::Enter, ContactTracker::Phase::Stay, ContactTracker::Phase::Exit}) {
            for (size_t i = 0; i < events.size(); ++i) {
                if (events[i].phase == phase) DeliverEvent(events[i]);
            }
        }
    }

    // ---- queries ----

    float RayLimit(const Vector3& origin, float maxDistance) {
        if (std::isfinite(maxDistance)) return maxDistance;
        btVector3 lo, hi;
        broadphase.getBroadphaseAabb(lo, hi);
        Vector3 a = glm::abs(origin - ToHc(lo)), b = glm::abs(origin - ToHc(hi));
        return Vec::Magnitude(glm::max(a, b)) + 1.0f;
    }

    bool HitsTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    }

    void MakeHit(RaycastHit& hit, int slot, float distance, const Vector3& origin, const Vector3& dir,
                 const btVector3& normal) const {
        const ColliderRec& r = colliders[static_cast<size_t>(slot)];
        hit.collider = r.collider;
        hit.distance = distance;
        hit.point = origin + dir * distance;
        hit.normal = Vec::Normalize(ToHc(normal));
        hit.rigidbody = BodyOf(r);
        hit.transform = &r.collider->transform();
    }

    std::vector<RayQuery::Hit> allHits;

    // Exact overlap of a sphere with one collider's shape at its world pose.
    bool SphereTouches(const ColliderRec& r, const btTransform& pose, const Vector3& center, float radius) {
        const btCollisionShape* shape = r.shape.shape.get();
        Vector3 pos = ToHc(pose.getOrigin());
        Quaternion rot = ToHc(pose.getRotation());
        Vector3 local = glm::conjugate(rot) * (center - pos);
        switch (shape->getShapeType()) {
            case SPHERE_SHAPE_PROXYTYPE: {
                float r0 = static_cast<const btSphereShape*>(shape)->getRadius() + radius;
                return Vec::SqrMagnitude(local) <= r0 * r0;
            }
            case BOX_SHAPE_PROXYTYPE: {
                Vector3 half = ToHc(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
                Vector3 q = glm::clamp(local, -half, half);
                return Vec::SqrMagnitude(local - q) <= radius * radius;
            }
            case CAPSULE_SHAPE_PROXYTYPE: {
                auto* capsule = static_cast<const btCapsuleShape*>(shape);
                int axis = capsule->getUpAxis();
                float h = capsule->getHalfHeight();
                Vector3 q{0, 0, 0};
                q[axis] = std::clamp(local[axis], -h, h);
                float r0 = capsule->getRadius() + radius;
                return Vec::SqrMagnitude(local - q) <= r0 * r0;
            }
            case EMPTY_SHAPE_PROXYTYPE:
                return false;
            default: {
                probeShape.setUnscaledRadius(std::max(radius, 1e-4f));
                probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
                probeTarget.setCollisionShape(const_cast<btCollisionShape*>(shape));
                probeTarget.setWorldTransform(pose);
                struct Result : btCollisionWorld::ContactResultCallback {
                    bool hit = false;
                    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                             const btCollisionObjectWrapper*, int, int) override {
                        if (cp.getDistance() <= 0) hit = true;
                        return 0;
                    }
                } result;
                world->contactPairTest(&probe, &probeTarget, result);
                return result.hit;
            }
        }
    }

    std::vector<int> overlapSlots;

    void OverlapSphere(const Vector3& center, float radius, int mask, QueryTriggerInteraction q,
                       std::vector<Collider*>& out) {
        if (!pendingColliders.empty() || !pendingBodies.empty()) Sync(Mode::Structure, lastDt);
        bool triggers = q != QueryTriggerInteraction::Ignore;
        overlapSlots.clear();
        struct Gather : btBroadphaseAabbCallback {
            std::vector<const btCollisionObject*> objects;
            bool process(const btBroadphaseProxy* proxy) override {
                objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
                return true;
            }
        };
        static Gather gather;
        gather.objects.clear();
        Vector3 e{radius, radius, radius};
        broadphase.aabbTest(ToBt(center - e), ToBt(center + e), gather);
        auto consider = [&](int slot, const btTransform& pose) {
            const ColliderRec& r = colliders[static_cast<size_t>(slot)];
            if (!r.live || !(LayerBit(r.layer) & mask) || (r.trigger && !triggers) ||
                r.collider->IsDestroying())
                return;
            if (SphereTouches(r, pose, center, radius)) overlapSlots.push_back(slot);
        };
        for (const btCollisionObject* obj : gather.objects) {
            if (obj == &probe || obj == &probeTarget) continue;
            if (obj->getUserIndex2() & kBodyObject) {
                const BodyRec& b = bodies[static_cast<size_t>(obj->getUserIndex())];
                if (b.useCompound) {
                    for (size_t i = 0; i < b.solids.size(); ++i) {
                        consider(b.solids[i], obj->getWorldTransform() *
                                                  b.compound->getChildTransform(static_cast<int>(i)));
                    }
                } else if (b.solids.size() == 1) {
                    consider(b.solids[0], obj->getWorldTransform());
                }
            } else {
                consider(obj->getUserIndex(), obj->getWorldTransform());
            }
        }
        std::sort(overlapSlots.begin(), overlapSlots.end(), [this](int x, int y) {
            return colliders[static_cast<size_t>(x)].order < colliders[static_cast<size_t>(y)].order;
        });
        for (int s : overlapSlots) out.push_back(colliders[static_cast<size_t>(s)].collider);
    }

    // ---- interpolation and 2D ----

    // Before game code runs in a frame, interpolated bodies go back to their simulated pose, so
    // physics-step callbacks, contacts and triggers work on the pose the simulation holds.
    void ShowSimulatedPoses() {
        if (!interpolationShown) return;
        interpolationShown = false;
        for (int s : bodyOrder) {
            BodyRec& b = bodies[static_cast<size_t>(s)];
            if (!b.live || !b.body) continue;
            if (SameVec(b.pubPos, b.curPos) && SameRot(b.pubRot, b.curRot)) continue;
            Transform& t = b.rb->transform();
            TakeTransformWrite(b, t);
            if (!SameVec(b.pubPos, b.curPos)) t.SetPosition(b.curPos);
            if (!SameRot(b.pubRot, b.curRot)) t.SetRotation(b.curRot);
            ObjectPose(t, b.pubPos, b.pubRot);
        }
    }

    void Interpolate() {
        Engine* engine = Engine::CurrentOrNull();
        if (!engine) return;
        const TimeState& time = engine->time();
        float step = time.fixedDeltaTime;
        if (!(step > 0)) return;
        float alpha = std::clamp(static_cast<float>((time.time - time.fixedTime) / step), 0.0f, 1.0f);
        for (int s : bodyOrder) {
            BodyRec& b = bodies[static_cast<size_t>(s)];
            if (!b.live || !b.body || b.kinematic ||
                b.rb->interpolation != RigidbodyInterpolation::Interpolate)
                continue;
            if (b.prevPos == b.curPos && b.prevRot == b.curRot) continue;
            Transform& t = b.rb->transform();
            Vector3 pos;
            Quaternion rot;
            ObjectPose(t, pos, rot);
            if (!SameVec(pos, b.pubPos) || !SameRot(rot, b.pubRot)) continue;  // moved by the game: leave it
            t.SetPosition(glm::mix(b.prevPos, b.curPos, alpha));
            t.SetRotation(glm::slerp(b.prevRot, b.curRot, alpha));
            ObjectPose(t, b.pubPos, b.pubRot);
            interpolationShown = true;
        }
    }

    void Step2D(float dt) {
        for (Rec2D& r : bodies2D) {
            if (!r.live) continue;
            auto& body = *static_cast<Rigidbody2D*>(r.component);
            if (!body.IsActiveAndEnabled() || body.IsDestroying()) continue;
            if (!body.isKinematic) body.velocity += Physics2D::gravity * body.gravityScale * dt;
            Transform& t = body.transform();
            Vector3 p = t.Position();
            t.SetPosition(Vector3{p.x + body.velocity.x * dt, p.y + body.velocity.y * dt, p.z});
            if (body.angularVelocity != 0) {
                t.SetRotation(Rot::AngleAxis(body.angularVelocity * dt, Vec::kForward) * t.Rotation());
            }
        }
    }
};

// ---- PhysicsWorld ----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    gCurrent = this;
    // Components enabled before the world existed join it now.
    if (Engine* engine = Engine::CurrentOrNull()) {
        for (Rigidbody* rb : engine->FindObjectsOfType<Rigidbody>()) {
            if (rb->IsActiveAndEnabled() && rb->IsAwake()) Add(*rb);
        }
        for (Collider* c : engine->FindObjectsOfType<Collider>()) {
            if (c->IsActiveAndEnabled() && c->IsAwake()) Add(*c);
        }
        for (WheelCollider* w : engine->FindObjectsOfType<WheelCollider>()) {
            if (w->IsActiveAndEnabled() && w->IsAwake()) Add(*w);
        }
        for (CharacterJoint* j : engine->FindObjectsOfType<CharacterJoint>()) {
            if (j->IsActiveAndEnabled() && j->IsAwake()) Add(*j);
        }
        for (Collider2D* c : engine->FindObjectsOfType<Collider2D>()) {
            if (c->IsActiveAndEnabled() && c->IsAwake()) Add(*c);
        }
        for (Rigidbody2D* b : engine->FindObjectsOfType<Rigidbody2D>()) {
            if (b->IsActiveAndEnabled() && b->IsAwake()) Add(*b);
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    impl_.reset();
    if (gCurrent == this) gCurrent = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return gCurrent;
}

void PhysicsWorld::PhysicsStep(float dt) {
    Impl& m = *impl_;
    if (!(dt > 0)) return;
    m.lastDt = dt;
    ++m.stepCount;
    m.Sync(Impl::Mode::Step, dt);
    m.SortBodies();
    m.UpdateWheels(dt);
    m.world->stepSimulation(dt, 0, dt);
    m.WriteBack();
    m.GatherContacts();
    m.DeliverContacts();
    m.Step2D(dt);
}

void PhysicsWorld::BeginSimulation() {
    impl_->ShowSimulatedPoses();
}

void PhysicsWorld::AnimationStep(float /*deltaTime*/) {
    impl_->Interpolate();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
    Impl& m = *impl_;
    if (!m.pendingColliders.empty() || !m.pendingBodies.empty()) m.Sync(Impl::Mode::Structure, m.lastDt);
    float length = m.RayLimit(origin, maxDistance);
    if (!(length > 0)) return false;
    Impl::RayQuery ray(&m, origin, direction, length, layerMask, m.HitsTriggers(triggers), nullptr, nullptr);
    m.world->rayTest(ray.from, ToBt(origin + direction * length), ray);
    if (ray.best.slot < 0) return false;
    if (hit) m.MakeHit(*hit, ray.best.slot, ray.best.t, origin, direction, ray.best.normal);
    return true;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                              int layerMask, QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
    Impl& m = *impl_;
    if (!m.pendingColliders.empty() || !m.pendingBodies.empty()) m.Sync(Impl::Mode::Structure, m.lastDt);
    float length = m.RayLimit(origin, maxDistance);
    if (!(length > 0)) return;
    m.allHits.clear();
    Impl::RayQuery ray(&m, origin, direction, length, layerMask, m.HitsTriggers(triggers), nullptr,
                       &m.allHits);
    m.world->rayTest(ray.from, ToBt(origin + direction * length), ray);
    std::stable_sort(m.allHits.begin(), m.allHits.end(),
                     [](const Impl::RayQuery::Hit& a, const Impl::RayQuery::Hit& b) { return a.t < b.t; });
    for (const auto& h : m.allHits) {
        RaycastHit hit;
        m.MakeHit(hit, h.slot, h.t, origin, direction, h.normal);
        out.push_back(hit);
    }
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                 QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
    impl_->OverlapSphere(center, radius, layerMask, triggers, out);
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync(Impl::Mode::Transforms, impl_->lastDt);
}

Collider2D* PhysicsWorld::OverlapPoint2D(Vector2 point, int layerMask) {
    Collider2D* best = nullptr;
    std::uint64_t bestOrder = 0;
    for (const Rec2D& r : impl_->colliders2D) {
        if (!r.live) continue;
        auto* c = static_cast<Collider2D*>(r.component);
        if (!c->IsActiveAndEnabled() || c->IsDestroying()) continue;
        int layer = c->gameObject().layer;
        if (layer < 0 || layer >= 32 || !(static_cast<unsigned>(layerMask) & (1u << layer))) continue;
        if (!c->OverlapPoint(point)) continue;
        std::uint64_t created = c->gameObject().CreationIndex();
        if (!best || c->sortingOrder > best->sortingOrder ||
            (c->sortingOrder == best->sortingOrder &&
             (created > best->gameObject().CreationIndex() ||
              (created == best->gameObject().CreationIndex() && r.order > bestOrder)))) {
            best = c;
            bestOrder = r.order;
        }
    }
    return best;
}

int PhysicsWorld::ColliderCount() const {
    int n = 0;
    for (const ColliderRec& r : impl_->colliders) n += r.live ? 1 : 0;
    return n;
}

int PhysicsWorld::BodyCount() const {
    int n = 0;
    for (const BodyRec& b : impl_->bodies) n += b.live ? 1 : 0;
    return n;
}

int PhysicsWorld::ContactPairCount() const {
    return impl_->contacts.PairCount();
}

void PhysicsWorld::Add(Collider& c) {
    if (c.slot_ < 0) impl_->AddCollider(c);
}
void PhysicsWorld::Remove(Collider& c) {
    impl_->RemoveCollider(c);
}
void PhysicsWorld::Add(Rigidbody& b) {
    if (b.slot_ < 0) impl_->AddBody(b);
}
void PhysicsWorld::Remove(Rigidbody& b) {
    impl_->RemoveBody(b);
}

void PhysicsWorld::Add(WheelCollider& w) {
    if (w.slot_ >= 0) return;
    auto& list = impl_->wheels;
    auto it = std::find_if(list.begin(), list.end(), [](const WheelRec& r) { return !r.live; });
    if (it == list.end()) it = list.insert(list.end(), WheelRec{});
    *it = WheelRec{&w, true};
    w.slot_ = static_cast<int>(it - list.begin());
}

void PhysicsWorld::Remove(WheelCollider& w) {
    if (w.slot_ < 0) return;
    impl_->wheels[static_cast<size_t>(w.slot_)] = WheelRec{};
    w.slot_ = -1;
}

void PhysicsWorld::Add(CharacterJoint& j) {
    if (j.slot_ >= 0) return;
    auto& list = impl_->joints;
    auto it = std::find_if(list.begin(), list.end(), [](const JointRec& r) { return !r.live; });
    if (it == list.end()) it = list.insert(list.end(), JointRec{});
    it->joint = &j;
    it->live = true;
    j.slot_ = static_cast<int>(it - list.begin());
}

void PhysicsWorld::Remove(CharacterJoint& j) {
    if (j.slot_ < 0) return;
    JointRec& r = impl_->joints[static_cast<size_t>(j.slot_)];
    impl_->RemoveConstraint(r);
    r = JointRec{};
    j.slot_ = -1;
}

void PhysicsWorld::Add(Collider2D& c) {
    if (c.slot_ >= 0) return;
    auto& list = impl_->colliders2D;
    auto it = std::find_if(list.begin(), list.end(), [](const Rec2D& r) { return !r.live; });
    if (it == list.end()) it = list.insert(list.end(), Rec2D{});
    *it = Rec2D{&c, true, impl_->nextOrder++};
    c.slot_ = static_cast<int>(it - list.begin());
}

void PhysicsWorld::Remove(Collider2D& c) {
    if (c.slot_ < 0) return;
    impl_->colliders2D[static_cast<size_t>(c.slot_)] = Rec2D{};
    c.slot_ = -1;
}

void PhysicsWorld::Add(Rigidbody2D& b) {
    if (b.slot_ >= 0) return;
    auto& list = impl_->bodies2D;
    auto it = std::find_if(list.begin(), list.end(), [](const Rec2D& r) { return !r.live; });
    if (it == list.end()) it = list.insert(list.end(), Rec2D{});
    *it = Rec2D{&b, true, impl_->nextOrder++};
    b.slot_ = static_cast<int>(it - list.begin());
}

void PhysicsWorld::Remove(Rigidbody2D& b) {
    if (b.slot_ < 0) return;
    impl_->bodies2D[static_cast<size_t>(b.slot_)] = Rec2D{};
    b.slot_ = -1;
}

}  // namespace hc
