#pragma once
// The physics world's state, shared by the files that each do one of its jobs: the body registry,
// shape sync, pose sync, joints, wheels, contacts, queries and the 2D world.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/TransformChangeList.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayShapes.h"
#include "platform/physics/SlackWorld.h"
#include "platform/physics/WorldRecords.h"

namespace hc {

struct PhysicsWorld::Impl {
    enum class Mode { Structure, Transforms, Step };

    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    btEmptyShape emptyShape;
    std::unique_ptr<SlackWorld> world;
    ColliderShapeFactory shapes;
    ContactTracker contacts;
    // Transforms written since the last sync: colliders by slot, bodies by slot. The world's own
    // writes of body poses are muted on the body list.
    TransformChangeList colliderMoves;
    TransformChangeList bodyMoves;

    std::vector<ColliderRec> colliders;
    // By slot: static geometry, which a step skips unless it moved (then it is in fixedMoved).
    std::vector<std::uint8_t> colliderFixed;
    std::vector<int> fixedMoved;
    std::vector<int> freeColliders;
    std::vector<BodyRec> bodies;
    std::vector<int> freeBodies;
    std::vector<std::uint8_t> bodyDormant;  // by slot, so the step loops skip them without a look
    // Dormant bodies whose `isKinematic` changed since the last sync.
    std::vector<int> kinematicEdits;
    std::vector<int> bodyOrder;  // parents before children
    // Resting bodies (see Rest) in kRestTurns buckets, with what a step needs to see whether the
    // simulation woke one or game code edited it without opening its records.
    static constexpr int kRestTurns = Rigidbody::kSleepingEditSteps;
    struct RestEntry {
        int slot;
        const btRigidBody* body;
    };
    // What a turn compares, beside each entry: the body's fields and, for a body with one
    // collider, that collider's (others are looked up in the records).
    struct RestCheck {
        const Rigidbody* rb;
        BodyFields fields;
        const Collider* collider;
        ColliderShapeFactory::Params params;
        bool trigger;
        int layer;
    };
    std::vector<RestEntry> restTurns[kRestTurns];
    std::vector<RestCheck> restChecks[kRestTurns];
    unsigned restNext = 0;                  // the bucket the next resting body joins
    std::vector<std::uint8_t> bodyResting;  // by body slot
    // By collider slot: its generation while it rides on a resting body, else 0.
    std::vector<std::uint32_t> colliderResting;
    bool bodyOrderDirty = true;
    std::vector<WheelRec> wheels;
    std::vector<JointRec> joints;
    std::vector<int> freeJoints;
    std::vector<Rec2D> colliders2D, bodies2D;

    std::vector<int> pendingColliders;
    std::vector<int> pendingBodies;
    std::vector<int> pendingScratch;
    std::vector<int> pendingJoints;
    std::vector<int> jointScratch;
    std::vector<int> activeJoints;  // joints whose constraint is in the simulation
    std::uint32_t stepCount = 1;
    std::vector<ColliderShapeFactory::Built> graveyard;
    std::uint64_t nextOrder = 1;
    unsigned matrixVersion = ~0u;
    Vector3 gravitySeen{0, 0, 0};
    float lastDt = 0.02f;
    bool interpolationShown = false;  // some transform shows a pose between two steps
    bool contactsDue = false;         // the last step's contacts wait for the contact phase
    Collision scratchCollision;

    // Temporary objects for overlap tests.
    btSphereShape probeShape{1.0f};
    btCollisionObject probe;
    btCollisionObject probeTarget;

    Impl();

    ~Impl();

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

    int AddCollider(Collider& c);

    void DetachFromBody(ColliderRec& r, int slot);

    // Moves the collider to another body's riders (-1: none).
    void SetBody(ColliderRec& r, int slot, int body);

    void RemoveStandalone(ColliderRec& r);

    void RemoveCollider(Collider& c);

    int AddBody(Rigidbody& rb);
    // Colliders and wheels at or below a new body may ride on it now.
    void MarkBodyLookups(const Transform& branch);

    void RemoveBody(Rigidbody& rb);

    // ---- bodies ----

    void CreateBody(BodyRec& b);

    Vector3 ChildPosition(const ColliderRec& r, const BodyRec& b, const Vector3& objPos,
                          const Quaternion& objRot, Quaternion& childRot) const;

    bool IsDirectShape(const BodyRec& b) const;

    void UpdateMassProps(BodyRec& b);

    void RebuildBodyShape(BodyRec& b);

    // The centre of mass moved: the colliders stay where they are, the body frame shifts.
    void MoveCenterOfMass(BodyRec& b, const Vector3& newCom);

    void AddBodyToWorld(BodyRec& b);

    // Out of the simulation, its constraints too; the Bullet body is kept.
    void TakeOutOfWorld(BodyRec& b);

    void ApplyGravityFlag(BodyRec& b);

    // A kinematic body out of the simulation with nothing asked of it rests: physics stops watching
    // its transform (a ragdoll's bones are written by the animation every frame) and its fields,
    // but for `isKinematic`. Woken, it takes its transform's pose at once.
    void MakeDormant(BodyRec& b);
    void Wake(BodyRec& b);
    void LeaveDormantList(BodyRec& b);
    void KinematicChanged(int slot);
    // A dynamic body asleep in the simulation for a whole step, with nothing asked of it, rests: the
    // step loops skip it and the colliders riding on it. A move of its transform or of theirs, a
    // call (forces, moves, wake-up), a new solid collider or the simulation waking it ends the rest
    // at once; edits of plain fields are seen when its bucket's turn comes, one bucket a step.
    void Rest(BodyRec& b);
    void StopResting(BodyRec& b);
    void StopAllResting();
    // Looks at the bodies of this step's bucket and at their colliders: edited ones stop resting.
    void RestTurn();
    bool RestingEdited(const RestEntry& e, const RestCheck& check) const;
    // Bodies the simulation woke stop resting.
    void WakeRestingBySimulation();
    int SlotOf(const BodyRec& b) const { return static_cast<int>(&b - bodies.data()); }

    // ---- colliders ----

    int DesiredFlags(const ColliderRec& r) const;

    void ShapePose(const ColliderRec& r, Vector3& pos, Quaternion& rot) const;

    void AddStandaloneToWorld(ColliderRec& r, int slot);
    // Moves a standalone object to r.pos / r.rot.
    void PlaceStandalone(ColliderRec& r);
    static constexpr float kStandaloneSlack = 0.15f;

    // Brings one collider up to date with its component. Returns false if it left the world.
    bool UpdateCollider(int slot, Mode mode);

    // ---- sync ----

    void SortBodies();

    void Sync(Mode mode, float dt);

    // Game code moved the body's transform since physics last wrote it: place the body there. Only
    // what was written counts: a transform showing an interpolated pose still holds the simulated
    // one for the part the game left alone, so turning an interpolated body keeps it where the
    // simulation has it (and a write never touches the velocity).
    void TakeTransformWrite(BodyRec& b, const Transform& t);

    void SyncBodyPose(BodyRec& b, Mode mode, float dt);

    // Removes spin about the frozen axes of the body's own frame.
    void FreezeAngular(BodyRec& b);

    void WriteBack();

    // ---- joints ----

    int AddJoint(CharacterJoint& j);
    void RemoveJoint(CharacterJoint& j);
    void RemoveConstraint(JointRec& j);
    // Drops the constraint and the frames; the joint is framed again when it is next looked at.
    void UnframeJoint(int slot);
    // The joint is looked at in the next step.
    void MarkJoint(int slot);
    void MarkJointsOf(const BodyRec& b);
    // Whether a joint ties the body to a dynamic one.
    bool AnchorsDynamic(const BodyRec& b) const;
    // Frames the joint if it can and puts its constraint in or out. False: a body is still missing.
    bool SettleJoint(int slot);
    void SyncJoints();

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
        const RaySkip* skip = nullptr;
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
                if (Skipped(slot)) return;
                for (Hit& h : *all) {
                    if (h.slot == slot) {
                        if (t < h.t) h = Hit{slot, t, n};
                        return;
                    }
                }
                all->push_back(Hit{slot, t, n});
            } else if ((best.slot < 0 || t < best.t) && !Skipped(slot)) {
                best = Hit{slot, t, n};
            }
        }

        bool Skipped(int slot) const {
            return skip && skip->Skips(*impl->colliders[static_cast<size_t>(slot)].collider);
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

    void UpdateWheels(float dt);
    BodyRec* WheelBody(WheelRec& w);

    // Where a wheel's suspension ray starts, and its length (travel plus radius, scaled).
    struct WheelRay {
        Vector3 top, up;
        float radius, travel;
    };
    static WheelRay WheelRayOf(const WheelCollider& w);
    // The wheels of one body look at what overlaps all their rays at once: one broadphase walk per
    // run of wheels on a body instead of one per wheel.
    void GatherWheelGround(size_t first);
    std::vector<const btCollisionObject*> wheelGround;
    // The run of wheels the gathered objects serve, [first, end), and their rays.
    size_t wheelGroundFirst = 0, wheelGroundEnd = 0;
    std::vector<WheelRay> wheelGroundRays;
    void CastWheelRay(RayQuery& ray, const Vector3& to);

    void UpdateWheel(size_t index, BodyRec& b, float dt);

    // ---- contacts ----

    Vector3 PreVelocity(const ColliderRec& r) const {
        return r.body >= 0 ? bodies[static_cast<size_t>(r.body)].preVel : Vector3{0, 0, 0};
    }

    // Whether any component would hear about contacts of this collider.
    // Found once per step and only for colliders in contact.
    bool Listens(int slot);

    void GatherContacts();

    template <class F>
    void Notify(GameObject& object, std::uint32_t callback, F&& call);

    // Tells the components of `self`'s object, and of its body's object, about `other`.
    template <class F>
    void NotifySide(int self, std::uint32_t callback, F&& call);

    void FillCollision(int self, int other, const ContactTracker::Event& e);

    void DeliverEvent(const ContactTracker::Event& e);

    void DeliverContacts();

    // ---- queries ----

    float RayLimit(const Vector3& origin, float maxDistance);

    bool HitsTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    }

    void MakeHit(RaycastHit& hit, int slot, float distance, const Vector3& origin, const Vector3& dir,
                 const btVector3& normal) const;

    std::vector<RayQuery::Hit> allHits;

    // Exact overlap of a sphere with one collider's shape at its world pose.
    bool SphereTouches(const ColliderRec& r, const btTransform& pose, const Vector3& center, float radius);

    std::vector<int> overlapSlots;

    void OverlapSphere(const Vector3& center, float radius, int mask, QueryTriggerInteraction q,
                       std::vector<Collider*>& out);

    // ---- interpolation and 2D ----

    // Before game code runs in a frame, interpolated bodies go back to their simulated pose, so
    // physics-step callbacks, contacts and triggers work on the pose the simulation holds.
    void ShowSimulatedPoses();

    void Interpolate();

    void Step2D(float dt);
};

}  // namespace hc
