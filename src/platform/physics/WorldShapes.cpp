// Shape sync: each collider's shape, the body it rides on, its compound child or standalone object.
#include "platform/physics/WorldImpl.h"

namespace hc {

// Keeps each collider's Bullet shape in step with its component and transform. UpdateCollider
// finds the body a collider rides on and builds its shape. A solid on a body then joins that
// body's `solids` for RebuildBodyShape to assemble, while static solids and triggers get a
// collision object of their own. The `shapeDirty` and `filterDirty` flags carry work put off until
// later. Compound children are placed relative to the centre of mass, so a change of `com` has to
// shift them too, as MoveCenterOfMass does.
Vector3 PhysicsWorld::Impl::ChildPosition(const ColliderRec& r, const BodyRec& b, const Vector3& objPos,
                                          const Quaternion& objRot, Quaternion& childRot) const {
    const Transform& t = r.collider->transform();
    Quaternion inv = glm::conjugate(objRot);
    childRot = glm::normalize(inv * t.Rotation());
    // Bullet's body origin is the centre of mass, hence the last subtraction. With an unrotated
    // object at (5, 0, 0), a shape centre at (5, 2, 0) in the world and `com` (0, 0.5, 0), the
    // child sits at (0, 1.5, 0).
    return inv * (t.TransformPoint(r.params.center) - objPos) - b.com;
}

// A lone shape can serve without a compound only when its pose equals the body's own: same object,
// and neither its centre nor the centre of mass shifted. Any offset needs a child transform to
// hold it.
bool PhysicsWorld::Impl::IsDirectShape(const BodyRec& b) const {
    if (b.solids.size() != 1 || b.com != Vector3{0, 0, 0}) return false;
    const ColliderRec& r = colliders[static_cast<size_t>(b.solids[0])];
    return &r.collider->gameObject() == &b.rb->gameObject() && r.params.center == Vector3{0, 0, 0};
}

void PhysicsWorld::Impl::RebuildBodyShape(BodyRec& b) {
    b.shapeDirty = false;
    if (!b.body) return;
    // Sorted by `order`, so the children don't depend on who attached first. Child i is
    // `solids[i]`, which MoveCenterOfMass relies on.
    std::sort(b.solids.begin(), b.solids.end(), [this](int x, int y) {
        return colliders[static_cast<size_t>(x)].order < colliders[static_cast<size_t>(y)].order;
    });
    // The body points at the old compound until setCollisionShape below, so it is kept alive to
    // the end of the rebuild.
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
        // Cached pairs hold collision algorithms chosen for the old shape; dropping them makes
        // Bullet pick new ones for the new shape.
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &dispatcher);
        world->updateSingleAabb(b.body.get());
    }
    UpdateMassProps(b);
    b.filterDirty = true;
    old.reset();
}

// Moves the body's origin without moving its shapes in the world: the body shifts one way, its
// children the other. If `com` goes from zero to (0, -0.5, 0), a child at zero moves to (0, 0.5,
// 0).
void PhysicsWorld::Impl::MoveCenterOfMass(BodyRec& b, const Vector3& newCom) {
    btRigidBody& body = *b.body;
    Quaternion rot = ToHc(body.getWorldTransform().getRotation());
    Vector3 shift = rot * (newCom - b.com);
    // A spinning body moves at a different speed at the new centre. Spin (0, 0, 2) and shift (1,
    // 0, 0) add (0, 2, 0).
    Vector3 vel = ToHc(body.getLinearVelocity()) + glm::cross(ToHc(body.getAngularVelocity()), shift);
    btTransform t = body.getWorldTransform();
    t.setOrigin(t.getOrigin() + ToBt(shift));
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
    body.setLinearVelocity(ToBt(vel));
    Vector3 delta = newCom - b.com;
    b.com = newCom;
    // While a rebuild is due, `solids` may no longer match the compound's children, so indexing by
    // i would be wrong. The rebuild places them from the new `com` instead.
    if (b.useCompound && !b.shapeDirty) {
        for (size_t i = 0; i < b.solids.size(); ++i) {
            ColliderRec& r = colliders[static_cast<size_t>(b.solids[i])];
            r.pos -= delta;
            // False puts off the bounds, which are recalculated once after the loop.
            b.compound->updateChildTransform(static_cast<int>(i), ToBt(r.pos, r.rot), false);
        }
        b.compound->recalculateLocalAabb();
        UpdateMassProps(b);
        if (b.inWorld) world->UpdateAabb(body, SlackWorld::kBodySlack);
    } else {
        b.shapeDirty = true;
    }
}

// A trigger on a dynamic body gives 1 + 2 + 4 = 7; once that body turns kinematic it gives 3.
// UpdateCollider compares this with the object's user index 2 to notice such a change.
int PhysicsWorld::Impl::DesiredFlags(const ColliderRec& r) const {
    int f = r.trigger ? kTrigger : 0;
    if (r.body >= 0) {
        f |= kHasBody;
        if (!bodies[static_cast<size_t>(r.body)].kinematic) f |= kDynamic;
    }
    return f;
}

void PhysicsWorld::Impl::ShapePose(const ColliderRec& r, Vector3& pos, Quaternion& rot) const {
    const Transform& t = TransformOf(*r.collider);
    rot = t.Rotation();
    pos = r.params.center == Vector3{0, 0, 0} ? t.Position() : t.TransformPoint(r.params.center);
}

void PhysicsWorld::Impl::AddStandaloneToWorld(ColliderRec& r, int slot) {
    btCollisionObject& obj = *r.object;
    int flags = DesiredFlags(r);
    int cf = btCollisionObject::CF_STATIC_OBJECT;
    if (r.body >= 0) cf = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (r.trigger) cf |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj.setCollisionFlags(cf);
    obj.setUserIndex(slot);
    obj.setUserIndex2(flags);
    obj.setUserIndex3(r.body);
    // Group and mask are given to Bullet on insertion, so a change means removing and adding
    // again. The user indices are set first because PairFilter reads them when pairs form.
    if (r.inWorld) world->removeCollisionObject(&obj);
    world->addCollisionObject(&obj, LayerBit(r.layer), Physics::GetLayerCollisionMask(r.layer));
    r.inWorld = true;
    // Asleep, so Bullet leaves their bounds to PlaceStandalone; trigger pairs are tested every step
    // regardless (see Dispatcher).
    obj.forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::Impl::PlaceStandalone(ColliderRec& r) {
    btCollisionObject& obj = *r.object;
    obj.setWorldTransform(ToBt(r.pos, r.rot));
    obj.setInterpolationWorldTransform(obj.getWorldTransform());
    // A fist on a walking character moves a little every step.
    world->UpdateAabb(obj, kStandaloneSlack);
}

// Returns false only when the collider is no longer live and has been removed. Structural changes
// rebuild and return early; otherwise only layer, flags and pose are brought up to date.
bool PhysicsWorld::Impl::UpdateCollider(int slot, Mode mode) {
    ColliderRec& r = colliders[static_cast<size_t>(slot)];
    Collider& c = *r.collider;
    if (!Live(c)) {
        RemoveCollider(c);
        return false;
    }
    bool wasPending = r.pending;
    r.pending = false;
    Transform& t = TransformOf(c);

    // Which body it rides on (a new parent is a move).
    const bool moved = r.moved;
    r.moved = false;
    int body = r.body;
    // A body going away makes its riders pending, one coming marks its branch stale (see AddBody).
    if (wasPending || r.bodyStale || (moved && !r.chain.Holds(t))) {
        r.bodyStale = false;
        Rigidbody* rb = c.AttachedRigidbody();
        r.chain.Take(t, rb ? &TransformOf(*rb) : nullptr);
        body = rb && rb->slot_ >= 0 ? rb->slot_ : -1;
    }
    bool trigger = c.isTrigger;
    int layer = c.gameObject().layer;
    ColliderShapeFactory::Params params = moved || wasPending
                                              ? ColliderShapeFactory::ParamsOf(c, body >= 0)
                                              : ColliderShapeFactory::ParamsOf(c, body >= 0, r.params.scale);
    bool wantSolidOnBody = body >= 0 && !trigger;

    bool structural = wasPending || body != r.body || trigger != r.trigger || !r.shape.shape ||
                      !(params == r.params) || wantSolidOnBody != r.onBodySolid;
    if (structural) {
        if (r.onBodySolid || body != r.body) DetachFromBody(r, slot);
        if (!r.shape.shape || !(params == r.params)) {
            // The standalone object may still point at the old shape until it is given the new one
            // below, so the shape is set aside rather than freed here.
            if (r.shape.shape) graveyard.push_back(std::move(r.shape));
            r.params = params;
            r.shape = shapes.Build(params, c);
        }
        r.trigger = trigger;
        r.layer = layer;
        colliderFixed[static_cast<size_t>(slot)] = body < 0 && t.IsStatic() ? 1 : 0;
        SetBody(r, slot, body);
        if (wantSolidOnBody) {
            RemoveStandalone(r);
            BodyRec& b = bodies[static_cast<size_t>(body)];
            // A slot may stand in `solids` only once, since each entry becomes a compound child.
            if (std::find(b.solids.begin(), b.solids.end(), slot) == b.solids.end()) b.solids.push_back(slot);
            r.onBodySolid = true;
            b.shapeDirty = true;
            Wake(b);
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
    if (mode == Mode::Structure) {
        // The move was consumed above but its pose not applied, so the mark is put back for a
        // later full update.
        r.moved = moved;
        return true;
    }
    if (!moved) {
        // Even a collider that stayed put needs new flags when its body switches between kinematic
        // and dynamic.
        if (!r.onBodySolid && DesiredFlags(r) != r.object->getUserIndex2()) AddStandaloneToWorld(r, slot);
        return true;
    }

    if (r.onBodySolid) {
        BodyRec& b = bodies[static_cast<size_t>(r.body)];
        if (b.useCompound && r.childIndex >= 0) {
            Vector3 objPos;
            Quaternion objRot;
            ObjectPose(b.rb->transform(), objPos, objRot);
            Quaternion childRot;
            Vector3 childPos = ChildPosition(r, b, objPos, objRot, childRot);
            // The relative pose is worked out from world poses, so rounding makes it wobble as the
            // body moves. The tolerance keeps that from updating the compound each time.
            if (!Near(childPos, r.pos, 1e-5f) || !Near(childRot, r.rot, 1e-7f)) {
                r.pos = childPos;
                r.rot = childRot;
                b.compound->updateChildTransform(r.childIndex, ToBt(childPos, childRot), true);
                if (b.inWorld) world->UpdateAabb(*b.body, SlackWorld::kBodySlack);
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
        PlaceStandalone(r);
    }
    return true;
}

}  // namespace hc
