// Body registry: registering and removing colliders and bodies, creating Bullet bodies, their mass
// properties and their place in the Bullet world.
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WorldImpl.h"

namespace hc {

PhysicsWorld::Impl::Impl() {
    world = std::make_unique<SlackWorld>(&dispatcher, &broadphase, &solver, &config);
    world->getPairCache()->setOverlapFilterCallback(&filter);
    world->setForceUpdateAllAabbs(false);
    world->getDispatchInfo().m_useContinuous = false;
    gravitySeen = Physics::gravity;
    world->setGravity(ToBt(gravitySeen));
    probe.setCollisionShape(&probeShape);
}

// Empties the Bullet world before the records that own its objects go, constraints first because
// they refer to bodies. Components still linked get slot_ -1, so removing one later finds it
// unregistered instead of indexing a list that is gone.
PhysicsWorld::Impl::~Impl() {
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
    // Destroyed explicitly, while the dispatcher, broadphase and solver it points to still exist.
    world.reset();
}

// Takes a freed slot or appends one and queues the collider; no shape or Bullet object is made
// here.
int PhysicsWorld::Impl::AddCollider(Collider& c) {
    int slot;
    if (!freeColliders.empty()) {
        slot = freeColliders.back();
        freeColliders.pop_back();
    } else {
        slot = static_cast<int>(colliders.size());
        colliders.emplace_back();
    }
    ColliderRec& r = colliders[static_cast<size_t>(slot)];
    // The generation outlives the reset. RemoveCollider raises it, so a slot number kept with an
    // old generation can be told from the slot's new user.
    std::uint32_t gen = r.gen;
    r = ColliderRec{};
    r.gen = gen;
    r.collider = &c;
    r.live = true;
    r.pending = true;
    r.order = nextOrder++;
    c.slot_ = slot;
    if (colliderFixed.size() < colliders.size()) colliderFixed.resize(colliders.size(), 0);
    colliderFixed[static_cast<size_t>(slot)] = 0;
    if (colliderResting.size() < colliders.size()) colliderResting.resize(colliders.size(), 0);
    colliderResting[static_cast<size_t>(slot)] = 0;
    colliderMoves.Watch(c.transform(), slot);
    pendingColliders.push_back(slot);
    return slot;
}

void PhysicsWorld::Impl::DetachFromBody(ColliderRec& r, int slot) {
    if (r.body < 0) return;
    BodyRec& b = bodies[static_cast<size_t>(r.body)];
    // A solid is part of the body's shape, so losing it makes that shape out of date and ends the
    // body's rest.
    if (r.onBodySolid) {
        std::erase(b.solids, slot);
        b.shapeDirty = true;
        StopResting(b);
    }
    SetBody(r, slot, -1);
    r.childIndex = -1;
    r.onBodySolid = false;
}

void PhysicsWorld::Impl::SetBody(ColliderRec& r, int slot, int body) {
    if (r.body == body) return;
    if (r.body >= 0) {
        BodyRec& was = bodies[static_cast<size_t>(r.body)];
        StopResting(was);  // its turn may hold on to this collider
        std::erase(was.riders, slot);
    }
    colliderResting[static_cast<size_t>(slot)] = 0;
    r.body = body;
    if (body >= 0) bodies[static_cast<size_t>(body)].riders.push_back(slot);
}

void PhysicsWorld::Impl::RemoveStandalone(ColliderRec& r) {
    if (r.object) {
        if (r.inWorld) world->removeCollisionObject(r.object.get());
        r.inWorld = false;
        r.object.reset();
    }
}

void PhysicsWorld::Impl::RemoveCollider(Collider& c) {
    int slot = c.slot_;
    if (slot < 0) return;
    c.slot_ = -1;
    ColliderRec& r = colliders[static_cast<size_t>(slot)];
    RemoveStandalone(r);
    int body = r.body;
    bool solid = r.onBodySolid;
    DetachFromBody(r, slot);
    // Comes before r.shape is dropped and ReleaseUnused runs, as the body's shape was built with
    // this collider in it.
    if (solid && body >= 0) RebuildBodyShape(bodies[static_cast<size_t>(body)]);
    r.shape = {};
    r.live = false;
    r.collider = nullptr;
    ++r.gen;
    colliderMoves.Unwatch(slot);
    freeColliders.push_back(slot);
    shapes.ReleaseUnused();
}

int PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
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
    if (bodyDormant.size() < bodies.size()) bodyDormant.resize(bodies.size(), 0);
    if (bodyResting.size() < bodies.size()) bodyResting.resize(bodies.size(), 0);
    bodyMoves.Watch(rb.transform(), slot);
    pendingBodies.push_back(slot);
    // A collider or wheel in this branch may now have this body as its nearest one, so its cached
    // choice has to be looked up again.
    MarkBodyLookups(rb.transform());
    bodyOrderDirty = true;
    return slot;
}

void PhysicsWorld::Impl::MarkBodyLookups(const Transform& branch) {
    for (const auto& c : branch.gameObject().Components()) {
        if (auto* collider = dynamic_cast<const Collider*>(c.get())) {
            if (collider->slot_ >= 0) colliders[static_cast<size_t>(collider->slot_)].bodyStale = true;
        } else if (auto* wheel = dynamic_cast<const WheelCollider*>(c.get())) {
            if (wheel->slot_ >= 0) wheels[static_cast<size_t>(wheel->slot_)].bodyStale = true;
        }
    }
    for (const Transform* child : branch.Children()) MarkBodyLookups(*child);
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& rb) {
    int slot = rb.slot_;
    if (slot < 0) return;
    rb.slot_ = -1;
    BodyRec& b = bodies[static_cast<size_t>(slot)];
    LeaveDormantList(b);
    // Must run while riders is still filled, since StopResting uses that list to clear the
    // colliders' resting marks.
    StopResting(b);
    // Its joints lose their frames and wait for a body again.
    std::vector<int> framed = std::move(b.jointRefs);
    for (int j : framed) {
        UnframeJoint(j);
        MarkJoint(j);
    }
    if (b.body && b.inWorld) world->removeRigidBody(b.body.get());
    b.inWorld = false;
    // Colliders that rode on it stand alone (or find another body) at the next sync.
    std::vector<int> riders = std::move(b.riders);
    // Riders are listed in the order they attached; sorting makes the queue order depend on slots
    // alone.
    std::sort(riders.begin(), riders.end());
    for (int i : riders) {
        ColliderRec& c = colliders[static_cast<size_t>(i)];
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
            pendingColliders.push_back(i);
        }
    }
    // The body points at the compound shape, so the body is freed first.
    b.body.reset();
    b.compound.reset();
    b.solids.clear();
    b.live = false;
    b.rb = nullptr;
    ++b.gen;
    bodyMoves.Unwatch(slot);
    freeBodies.push_back(slot);
    bodyOrderDirty = true;
}

// Makes the Bullet body with the shared emptyShape and a placeholder mass; UpdateMassProps sets
// the real mass later. The record must be an element of bodies, since its slot is worked out from
// its address.
void PhysicsWorld::Impl::CreateBody(BodyRec& b) {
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
    // Bullet places a body by its centre of mass, not by the object's origin. With the object
    // unrotated at (0, 1, 0), centerOfMass (0, -0.5, 0) and scale 2, com is (0, -1, 0) and
    // Bullet's position (0, 0, 0).
    b.body->setWorldTransform(ToBt(pos + rot * b.com, rot));
    // Bullet derives a kinematic body's velocity from the change since this pose; left at the
    // origin, it would show a false jump.
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.body->setLinearVelocity(ToBt(b.rb->velocity));
    b.body->setAngularVelocity(ToBt(b.rb->angularVelocity));
    b.pubVel = b.rb->velocity;
    b.pubAngVel = b.rb->angularVelocity;
}

void PhysicsWorld::Impl::UpdateMassProps(BodyRec& b) {
    btRigidBody& body = *b.body;
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // Kinematic, not static: Bullet then derives its velocity from its moves.
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet takes a mass of zero as immovable, so zero and negative values are raised to a
        // tiny one.
        float mass = std::max(b.rb->mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        btCollisionShape* shape = body.getCollisionShape();
        if (shape == &emptyShape) {
            // The empty shape has no extent to derive inertia from, so a fixed amount per unit of
            // mass is used: mass 2 gives 0.2 on each axis.
            inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
        } else {
            shape->calculateLocalInertia(mass, inertia);
        }
        body.setMassProps(mass, inertia);
        int c = b.rb->constraints;
        // setMassProps has just refilled the inverse inertia, so the freezes must follow it. A
        // zero there means torque about that local axis changes nothing.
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

// Also re-adds a body already in the world: Bullet takes group and mask when a body is added, so a
// filter change needs a removal first.
void PhysicsWorld::Impl::AddBodyToWorld(BodyRec& b) {
    Wake(b);
    btRigidBody& body = *b.body;
    if (b.inWorld) world->removeRigidBody(&body);
    UpdateMassProps(b);
    int objFlags = kBodyObject | kHasBody | (b.kinematic ? 0 : kDynamic);
    body.setUserIndex2(objFlags);
    int group = 0, mask = 0;
    // The body collides as the union of its solids: with one on layer 3 and one on layer 5, it
    // belongs to both and its mask holds what either may touch.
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
        // Forced, since plain setActivationState does not leave DISABLE_DEACTIVATION, which a body
        // that was kinematic still has.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    // Comes last because addRigidBody can set the world's gravity itself, and setGravity needs the
    // mass in place.
    ApplyGravityFlag(b);
    b.filterDirty = false;
}

// Expects the body to be in the world. The Bullet body is kept and can be added again; its
// constraints go first because they refer to it, and the joints are marked.
void PhysicsWorld::Impl::TakeOutOfWorld(BodyRec& b) {
    for (int j : b.jointRefs) {
        RemoveConstraint(joints[static_cast<size_t>(j)]);
        MarkJoint(j);
    }
    world->removeRigidBody(b.body.get());
    b.inWorld = false;
}

// A dormant body's transform is not watched; Wake catches up on what was missed.
void PhysicsWorld::Impl::MakeDormant(BodyRec& b) {
    const int slot = SlotOf(b);
    if (bodyDormant[static_cast<size_t>(slot)]) return;
    bodyDormant[static_cast<size_t>(slot)] = 1;
    bodyMoves.Unwatch(slot);
}

void PhysicsWorld::Impl::LeaveDormantList(BodyRec& b) {
    bodyDormant[static_cast<size_t>(SlotOf(b))] = 0;
}

void PhysicsWorld::Impl::KinematicChanged(int slot) {
    BodyRec& b = bodies[static_cast<size_t>(slot)];
    // Bodies awake see the flag at the next sync anyway.
    if (!bodyDormant[static_cast<size_t>(slot)] || b.kinematicEditQueued) return;
    // Keeps a slot from being listed twice when the flag is toggled repeatedly.
    b.kinematicEditQueued = true;
    kinematicEdits.push_back(slot);
}

// Puts a settled body into one of kRestTurns buckets, where RestTurn checks it for edits. Bodies
// with unhandled changes or requests are refused. restTurns and restChecks run in parallel, and
// restIndex is the body's position in both.
void PhysicsWorld::Impl::Rest(BodyRec& b) {
    if (b.restTurn >= 0 || b.kinematic || !b.inWorld || b.moved || b.shapeDirty || b.filterDirty) return;
    const Rigidbody& rb = *b.rb;
    if (rb.hasForces_ || rb.hasMovePosition_ || rb.hasMoveRotation_ || rb.wakeRequest_ || rb.sleepRequest_)
        return;
    const int slot = SlotOf(b);
    // Round robin keeps the buckets even: with 16 turns, restNext 15, 16 and 17 would give turns
    // 15, 0 and 1.
    const unsigned turn = restNext++ % kRestTurns;
    std::vector<RestEntry>& bucket = restTurns[turn];
    b.restTurn = static_cast<int>(turn);
    b.restIndex = static_cast<int>(bucket.size());
    bucket.push_back({slot, b.body.get()});
    RestCheck check{&rb, BodyFields::Of(rb), nullptr, {}, false, 0};
    // A single rider's values are copied into the check, so RestingEdited need not go through the
    // body's riders; otherwise check.collider stays null.
    if (b.riders.size() == 1) {
        const ColliderRec& r = colliders[static_cast<size_t>(b.riders[0])];
        check.collider = r.collider;
        check.params = r.params;
        check.trigger = r.trigger;
        check.layer = r.layer;
    }
    restChecks[turn].push_back(check);
    bodyResting[static_cast<size_t>(slot)] = 1;
    for (int s : b.riders) colliderResting[static_cast<size_t>(s)] = colliders[static_cast<size_t>(s)].gen;
}

// Removes by moving the last entry into the gap: leaving index 1 of 4 moves entry 3 to index 1 and
// sets that body's restIndex to 1. Does nothing for a body that is not resting.
void PhysicsWorld::Impl::StopResting(BodyRec& b) {
    if (b.restTurn < 0) return;
    std::vector<RestEntry>& bucket = restTurns[b.restTurn];
    std::vector<RestCheck>& checks = restChecks[b.restTurn];
    const RestEntry last = bucket.back();
    bucket[static_cast<size_t>(b.restIndex)] = last;
    checks[static_cast<size_t>(b.restIndex)] = checks.back();
    bodies[static_cast<size_t>(last.slot)].restIndex = b.restIndex;
    bucket.pop_back();
    checks.pop_back();
    b.restTurn = b.restIndex = -1;
    bodyResting[static_cast<size_t>(SlotOf(b))] = 0;
    for (int s : b.riders) colliderResting[static_cast<size_t>(s)] = 0;
}

void PhysicsWorld::Impl::StopAllResting() {
    for (std::vector<RestEntry>& bucket : restTurns) {
        while (!bucket.empty()) StopResting(bodies[static_cast<size_t>(bucket.back().slot)]);
    }
}

// Compares the live fields with the recorded ones. Without a single saved collider, each rider is
// compared with its own record instead.
bool PhysicsWorld::Impl::RestingEdited(const RestEntry& e, const RestCheck& check) const {
    if (!(BodyFields::Of(*check.rb) == check.fields)) return true;
    if (const Collider* c = check.collider) {
        return c->isTrigger != check.trigger || c->gameObject().layer != check.layer ||
               !(ColliderShapeFactory::ParamsOf(*c, true, check.params.scale) == check.params);
    }
    for (int s : bodies[static_cast<size_t>(e.slot)].riders) {
        const ColliderRec& r = colliders[static_cast<size_t>(s)];
        const Collider& c = *r.collider;
        if (c.isTrigger != r.trigger || c.gameObject().layer != r.layer ||
            !(ColliderShapeFactory::ParamsOf(c, true, r.params.scale) == r.params))
            return true;
    }
    return false;
}

void PhysicsWorld::Impl::RestTurn() {
    std::vector<RestEntry>& bucket = restTurns[stepCount % kRestTurns];
    // Runs backwards because StopResting fills the gap from the end: the entry moved into i has
    // already been checked.
    for (size_t i = bucket.size(); i-- > 0;) {
        if (RestingEdited(bucket[i], restChecks[stepCount % kRestTurns][i]))
            StopResting(bodies[static_cast<size_t>(bucket[i].slot)]);
    }
}

// Unlike RestTurn, this goes through all buckets, for bodies the simulation itself has woken. The
// Bullet pointer kept in the entry spares a look at the body record.
void PhysicsWorld::Impl::WakeRestingBySimulation() {
    for (std::vector<RestEntry>& bucket : restTurns) {
        for (size_t i = bucket.size(); i-- > 0;) {
            if (bucket[i].body->isActive()) StopResting(bodies[static_cast<size_t>(bucket[i].slot)]);
        }
    }
}

void PhysicsWorld::Impl::Wake(BodyRec& b) {
    StopResting(b);
    if (!bodyDormant[static_cast<size_t>(SlotOf(b))]) return;
    LeaveDormantList(b);
    Transform& t = TransformOf(*b.rb);
    bodyMoves.Watch(t, SlotOf(b));
    // What happened to it while nobody looked: a reparent, a move.
    const int depth = Depth(t);
    if (depth != b.depth) {
        b.depth = depth;
        bodyOrderDirty = true;
    }
    // Moves made while unwatched were not reported, so the body is taken as moved and its
    // transform is read in any case.
    b.moved = true;
    TakeTransformWrite(b, t);
}

// BT_DISABLE_WORLD_GRAVITY keeps Bullet from giving the body the world's gravity, but does not
// clear a gravity set earlier, so that is zeroed as well.
void PhysicsWorld::Impl::ApplyGravityFlag(BodyRec& b) {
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

}  // namespace hc
