// Pose sync: the per-step push of components into Bullet, the write-back of simulated poses and the
// interpolated poses between steps.
#include "platform/core/Engine.h"
#include "platform/physics/WorldImpl.h"

namespace hc {

// Rebuilds bodyOrder, the slot list that WriteBack, ShowSimulatedPoses and Interpolate walk.
// Shallow bodies come first, so a parent's transform is written before its children's. The other
// way round, moving the parent would carry a child off the world pose it had just been given.
void PhysicsWorld::Impl::SortBodies() {
    // Depths change only by reparenting, which the body's move report catches (see Sync).
    if (!bodyOrderDirty) return;
    bodyOrderDirty = false;
    bodyOrder.clear();
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (bodies[i].live) bodyOrder.push_back(static_cast<int>(i));
    }
    std::stable_sort(bodyOrder.begin(), bodyOrder.end(), [this](int x, int y) {
        const BodyRec& a = bodies[static_cast<size_t>(x)];
        const BodyRec& b = bodies[static_cast<size_t>(y)];
        // Depth outranks order: a body at depth 1 with order 7 comes before one at depth 2 with
        // order 3.
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
}

// Mode::Structure only builds what is pending and brings body settings up to date; other modes
// also take in moved transforms, and only Mode::Step hands over velocities, forces and move
// requests and settles joints. The order matters: bodies exist before colliders look for them,
// shapes are rebuilt before a body enters the world, and joints come last.
void PhysicsWorld::Impl::Sync(Mode mode, float dt) {
    if (Physics::MatrixVersion() != matrixVersion) {
        matrixVersion = Physics::MatrixVersion();
        for (size_t i = 0; i < colliders.size(); ++i) {
            ColliderRec& r = colliders[i];
            if (r.live && r.object && r.inWorld) AddStandaloneToWorld(r, static_cast<int>(i));
        }
        // The body loop below acts on filterDirty but passes over resting bodies, so they are
        // stopped from resting in the same breath.
        for (BodyRec& b : bodies) b.filterDirty = true;
        StopAllResting();
    }
    if (Physics::gravity != gravitySeen) {
        gravitySeen = Physics::gravity;
        world->setGravity(ToBt(gravitySeen));
        StopAllResting();
        // Bullet keeps gravity per body, so each one is given the new value. Dynamic bodies that
        // use gravity are also activated, since a sleeping one would otherwise stay where it is
        // under the changed pull.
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
        // A queued slot may have been emptied or built in the meantime, hence both tests.
        if (b.live && !b.body) CreateBody(b);
    }
    pendingBodies.clear();

    if (mode == Mode::Structure) {
        // The list is copied and emptied before the loop, so a collider queued again while
        // UpdateCollider runs is kept for the next pass and doesn't disturb this one.
        pendingScratch.assign(pendingColliders.begin(), pendingColliders.end());
        pendingColliders.clear();
        for (int s : pendingScratch) {
            if (colliders[static_cast<size_t>(s)].live && colliders[static_cast<size_t>(s)].pending) {
                UpdateCollider(s, mode);
            }
        }
    } else {
        if (mode == Mode::Step) RestTurn();
        pendingColliders.clear();
        // Runs before the walk over the colliders, so that those of a body that stops resting here
        // are due in this same pass. Fixed colliders are never due in that walk and go through
        // fixedMoved instead.
        colliderMoves.Drain([this](int s) {
            ColliderRec& r = colliders[static_cast<size_t>(s)];
            r.moved = true;
            if (colliderFixed[static_cast<size_t>(s)]) fixedMoved.push_back(s);
            if (colliderResting[static_cast<size_t>(s)]) StopResting(bodies[static_cast<size_t>(r.body)]);
        });
        // Static geometry is looked at again only when it moves, a resting body's colliders when it
        // stops resting or its turn comes.
        auto due = [this](size_t i) { return !colliderFixed[i] && !colliderResting[i] && colliders[i].live; };
        for (size_t i = 0; i < colliders.size(); ++i) {
            if (size_t j = i + kPrefetchComponent; j < colliders.size() && due(j))
                PrefetchComponent(*colliders[j].collider);
            if (size_t j = i + kPrefetchObject; j < colliders.size() && due(j))
                PrefetchObject(*colliders[j].collider);
            if (due(i)) UpdateCollider(static_cast<int>(i), mode);
        }
        for (int s : fixedMoved) {
            if (colliders[static_cast<size_t>(s)].live) UpdateCollider(s, mode);
        }
        fixedMoved.clear();
        bodyMoves.Drain([this](int s) {
            BodyRec& b = bodies[static_cast<size_t>(s)];
            b.moved = true;
            StopResting(b);
            const Transform& t = TransformOf(*b.rb);
            // A root already recorded at depth 0 can't have changed depth, so the walk up its
            // parents is spared. A body detached from depth 2 has no parent but still a recorded
            // depth, so it is measured again and the order marked dirty.
            if (t.Parent() || b.depth != 0) {
                int d = Depth(t);
                if (d != b.depth) {
                    b.depth = d;
                    bodyOrderDirty = true;
                }
            }
        });
    }

    // A resting kinematic body is looked at again only when it is made dynamic (or asked to do
    // something, see Rigidbody::Requested, or given a solid collider).
    for (int s : kinematicEdits) {
        BodyRec& b = bodies[static_cast<size_t>(s)];
        b.kinematicEditQueued = false;
        // Has to come before the body loop, which skips dormant slots and so would not notice that
        // isKinematic was cleared.
        if (b.live && bodyDormant[static_cast<size_t>(s)] && !b.rb->isKinematic) Wake(b);
    }
    kinematicEdits.clear();
    auto bodyDue = [this](size_t i) {
        return !bodyDormant[i] && !bodyResting[i] && bodies[i].live && bodies[i].body;
    };
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (size_t j = i + kPrefetchComponent; j < bodies.size() && bodyDue(j)) PrefetchComponent(*bodies[j].rb);
        if (size_t j = i + kPrefetchObject; j < bodies.size() && bodyDue(j)) PrefetchObject(*bodies[j].rb);
        if (bodyDormant[i] || bodyResting[i]) continue;
        BodyRec& b = bodies[i];
        if (!b.live || !b.body) continue;
        Rigidbody& rb = *b.rb;
        if (!Live(rb)) {
            RemoveBody(rb);
            continue;
        }
        if (mode != Mode::Structure) {
            // The moved flag is still set here because SyncBodyPose, at the end of this loop, is
            // what clears it. A root has no parent scale to combine, so its local scale is enough.
            if (b.moved) {
                const Transform& bt = TransformOf(rb);
                b.scaleSeen = bt.Parent() ? bt.LossyScale() : bt.LocalScale();
            }
            // The component gives its centre of mass unscaled, Bullet needs it scaled: (0, 1, 0)
            // on an object scaled by 2 becomes (0, 2, 0).
            Vector3 com = rb.centerOfMass * b.scaleSeen;
            if (com != b.com) MoveCenterOfMass(b, com);
            b.comField = rb.centerOfMass;
        }
        if (b.shapeDirty) RebuildBodyShape(b);
        // A change of kind alters the collision filter, so the body is added to the world again
        // below, and its joints are marked because whether they hold a constraint depends on it.
        if (rb.isKinematic != b.kinematic) {
            b.kinematic = rb.isKinematic;
            b.filterDirty = true;
            MarkJointsOf(b);
            // Triggers riding on it change their flags.
            for (int s : b.riders) {
                ColliderRec& r = colliders[static_cast<size_t>(s)];
                if (r.object && r.inWorld && DesiredFlags(r) != r.object->getUserIndex2())
                    AddStandaloneToWorld(r, s);
            }
            if (!b.kinematic) {
                // A body let go starts at rest, unless game code gave it a velocity in this step.
                Vector3 v = rb.velocity != b.pubVel ? rb.velocity : Vector3{0, 0, 0};
                Vector3 w = rb.angularVelocity != b.pubAngVel ? rb.angularVelocity : Vector3{0, 0, 0};
                b.body->setLinearVelocity(btVector3(v.x, v.y, v.z));
                b.body->setAngularVelocity(btVector3(w.x, w.y, w.z));
                // Setting the published value along with the component's keeps SyncBodyPose from
                // taking this as a write by game code. With a published (0, 0, 3) left untouched
                // the body starts at zero; had game code set (0, 5, 0), that would be kept.
                rb.velocity = b.pubVel = v;
                rb.angularVelocity = b.pubAngVel = w;
            }
        }
        // A kinematic body without solid colliders and holding no dynamic body can touch nothing: it
        // stays out of the simulation (the bones of a ragdoll that is not on).
        const bool simulated = !b.kinematic || !b.solids.empty() || AnchorsDynamic(b);
        // Compared before the body goes in or out below, while inWorld still tells the old state.
        if (simulated != b.inWorld) MarkJointsOf(b);
        if (!simulated) {
            if (b.inWorld) TakeOutOfWorld(b);
        } else if (b.filterDirty || !b.inWorld) {
            AddBodyToWorld(b);
        }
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
    // Joints take their frames from the bodies' Bullet poses and look at their kinematic flags,
    // both of which the loop above has just brought up to date.
    if (mode == Mode::Step) SyncJoints();
    graveyard.clear();
    shapes.ReleaseUnused();
}

// Adopts a pose that game code wrote to the transform, recognised by its difference from the last
// published pose. Position and rotation are judged apart: if an interpolated body is shown at z =
// 0.4 while simulated at z = 1.0 and the game only rotates it, the simulated position stays 1.0.
// The previous pose is set too, so interpolation doesn't slide across the jump.
void PhysicsWorld::Impl::TakeTransformWrite(BodyRec& b, const Transform& t) {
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
    // Bullet's body origin is the centre of mass, so the rotated offset is added here and
    // subtracted again in WriteBack. The interpolation transform follows so that the jump isn't
    // read as motion.
    body.setWorldTransform(ToBt(b.curPos + b.curRot * b.com, b.curRot));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    if (b.inWorld) world->UpdateAabb(body, SlackWorld::kBodySlack);
    if (!b.kinematic) body.activate();
}

// Hands one body's pose, velocities and requests to Bullet. Outside Mode::Step only a transform
// write is taken in and the requests stay queued. In a step dt divides a kinematic move into a
// velocity, so it has to be positive.
void PhysicsWorld::Impl::SyncBodyPose(BodyRec& b, Mode mode, float dt) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    Transform& t = TransformOf(rb);
    if (b.moved) TakeTransformWrite(b, t);
    b.moved = false;
    if (mode != Mode::Step) return;
    const Vector3 pos = b.curPos;
    const Quaternion rot = b.curRot;

    b.kinematicMoved = false;
    if (b.kinematic) {
        // Bullet takes a kinematic body's velocity from the difference between this transform and
        // the world transform. Starting both equal gives zero when no move is asked for.
        body.setInterpolationWorldTransform(body.getWorldTransform());
        b.preVel = Vector3{0, 0, 0};
        if (rb.hasMovePosition_ || rb.hasMoveRotation_) {
            b.kinPos = rb.hasMovePosition_ ? rb.movePosition_ : pos;
            b.kinRot = rb.hasMoveRotation_ ? rb.moveRotation_ : rot;
            body.setWorldTransform(ToBt(b.kinPos + b.kinRot * b.com, b.kinRot));
            b.kinematicMoved = true;
            // A move of 0.1 in a step of 0.02 gives a velocity of 5, which WriteBack publishes.
            b.preVel = (b.kinPos - pos) / dt;
        }
        // Bullet derives a kinematic body's velocity from its move when it steps it; out of the world
        // it is done here, alike.
        if (!b.inWorld) body.saveKinematicState(dt);
        // Requests and forces are dropped even though a kinematic body doesn't act on them; left
        // in place, they would all strike at once when it is made dynamic.
        rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
        rb.force_ = rb.torque_ = rb.linearImpulse_ = rb.angularImpulse_ = Vector3{0, 0, 0};
        rb.hasForces_ = false;
        rb.wakeRequest_ = rb.sleepRequest_ = false;
        return;
    }

    // A dynamic body jumps to the requested pose and keeps its velocity. Unlike in
    // TakeTransformWrite, curPos and prevPos are left alone, so after the step an interpolated
    // body glides from the old pose to the new one.
    if (rb.hasMovePosition_ || rb.hasMoveRotation_) {
        Vector3 p = rb.hasMovePosition_ ? rb.movePosition_ : pos;
        Quaternion q = rb.hasMoveRotation_ ? rb.moveRotation_ : rot;
        body.setWorldTransform(ToBt(p + q * b.com, q));
        body.setInterpolationWorldTransform(body.getWorldTransform());
        if (b.inWorld) world->UpdateAabb(body, SlackWorld::kBodySlack);
        body.activate();
        rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
    }
    // Only a value that differs from the published one counts as a write by game code; otherwise
    // Bullet's own velocity stands.
    if (rb.velocity != b.pubVel) {
        body.setLinearVelocity(ToBt(rb.velocity));
        body.activate();
    }
    if (rb.angularVelocity != b.pubAngVel) {
        body.setAngularVelocity(ToBt(rb.angularVelocity));
        body.activate();
    }
    // Comes after the velocities, because impulses add to them: a velocity of 2 set in the same
    // step as an impulse of 4 on a mass of 2 gives 4. In the other order the impulse would be
    // overwritten.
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
    // Handled last, so sleep wins over a wake request and over any velocity given above. The state
    // is forced because Bullet's plain setter leaves a body with deactivation disabled as it is.
    if (rb.sleepRequest_) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(ISLAND_SLEEPING);
    }
    rb.wakeRequest_ = rb.sleepRequest_ = false;
    if (rb.constraints & RigidbodyConstraints::FreezeRotation) FreezeAngular(b);
    // The velocity with which the body enters the step, impulses included; forces act only while
    // Bullet steps.
    b.preVel = ToHc(body.getLinearVelocity());
}

// The frozen axes are the body's own, so the spin is turned into its frame, cleared there and
// turned back. For a body rotated 90 degrees about z, a world spin of (0, 3, 0) is (3, 0, 0)
// locally, and FreezeRotationX removes it. It runs before the step and again in WriteBack, since
// contacts and joints can bring the spin back.
void PhysicsWorld::Impl::FreezeAngular(BodyRec& b) {
    btRigidBody& body = *b.body;
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    btVector3 local = basis.transpose() * body.getAngularVelocity();
    int c = b.rb->constraints;
    if (c & RigidbodyConstraints::FreezeRotationX) local.setX(0);
    if (c & RigidbodyConstraints::FreezeRotationY) local.setY(0);
    if (c & RigidbodyConstraints::FreezeRotationZ) local.setZ(0);
    body.setAngularVelocity(basis * local);
}

// Publishes the result of a step to transforms and components, parents first. Reports of moves are
// muted meanwhile: otherwise the next Sync would take each write for one by game code and stop the
// body from resting.
void PhysicsWorld::Impl::WriteBack() {
    TransformChangeList::Muted mute(bodyMoves);
    WakeRestingBySimulation();
    for (int s : bodyOrder) {
        if (bodyDormant[static_cast<size_t>(s)] || bodyResting[static_cast<size_t>(s)]) continue;
        BodyRec& b = bodies[static_cast<size_t>(s)];
        if (!b.live || !b.body || (!b.inWorld && !b.kinematic)) continue;
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        Transform& t = TransformOf(rb);
        if (b.kinematic) {
            if (b.kinematicMoved) {
                t.SetPosition(b.kinPos);
                t.SetRotation(b.kinRot);
                ObjectPose(t, b.pubPos, b.pubRot);
            }
            // Both poses are set equal, so a body made dynamic later starts interpolating from
            // where it stands.
            b.prevPos = b.curPos = b.pubPos;
            b.prevRot = b.curRot = b.pubRot;
            rb.velocity = b.pubVel = b.preVel;
            rb.angularVelocity = b.pubAngVel = ToHc(body.getAngularVelocity());
            // Zero velocity is required so that a body that has just moved stays one step longer
            // and publishes its return to zero before going dormant.
            if (!b.inWorld && b.solids.empty() && b.pubVel == Vector3{0, 0, 0} &&
                b.pubAngVel == Vector3{0, 0, 0}) {
                MakeDormant(b);
            }
            continue;
        }
        bool sleeping = !body.isActive();
        // A body rests only in its second sleeping step. The first still publishes the final pose;
        // the second closes the gap between previous and current pose, which Interpolate would no
        // longer do for a resting body.
        if (sleeping && b.wasSleeping) {
            b.prevPos = b.curPos;
            b.prevRot = b.curRot;
            Rest(b);
            continue;
        }
        b.wasSleeping = sleeping;
        rb.sleeping_ = sleeping;
        // A negative limit means none. With a limit of 7, a spin of 14 is scaled by 7 / 14; the
        // division is reached only for a length above the limit, so never for zero.
        if (rb.maxAngularVelocity >= 0) {
            btVector3 w = body.getAngularVelocity();
            float max = rb.maxAngularVelocity;
            if (w.length2() > max * max) body.setAngularVelocity(w * (max / w.length()));
        }
        if (rb.constraints & RigidbodyConstraints::FreezeRotation) FreezeAngular(b);
        const btTransform& wt = body.getWorldTransform();
        Quaternion rot = glm::normalize(ToHc(wt.getRotation()));
        Vector3 pos = ToHc(wt.getOrigin()) - rot * b.com;
        // Under a parent, the world pose is converted to a local one and back, which may round it.
        // The published pose is therefore read back, so that later comparisons don't mistake
        // rounding for a move.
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
        // The old current pose has to be saved before it is replaced; Interpolate blends between
        // the two.
        b.prevPos = b.curPos;
        b.prevRot = b.curRot;
        b.curPos = b.pubPos;
        b.curRot = b.pubRot;
        rb.velocity = b.pubVel = ToHc(body.getLinearVelocity());
        rb.angularVelocity = b.pubAngVel = ToHc(body.getAngularVelocity());
    }
}

// Undoes Interpolate by putting transforms back on the simulated poses. The flag makes it free
// when no interpolated pose is showing.
void PhysicsWorld::Impl::ShowSimulatedPoses() {
    if (!interpolationShown) return;
    interpolationShown = false;
    TransformChangeList::Muted mute(bodyMoves);
    for (int s : bodyOrder) {
        if (bodyDormant[static_cast<size_t>(s)] || bodyResting[static_cast<size_t>(s)]) continue;
        BodyRec& b = bodies[static_cast<size_t>(s)];
        if (!b.live || !b.body) continue;
        if (SameVec(b.pubPos, b.curPos) && SameRot(b.pubRot, b.curRot)) continue;
        Transform& t = b.rb->transform();
        // What game code wrote to the shown pose is adopted first, so it isn't overwritten; only
        // the part still different from the simulated pose is then restored.
        TakeTransformWrite(b, t);
        if (!SameVec(b.pubPos, b.curPos)) t.SetPosition(b.curPos);
        if (!SameRot(b.pubRot, b.curRot)) t.SetRotation(b.curRot);
        ObjectPose(t, b.pubPos, b.pubRot);
    }
}

// Shows each interpolated body between its last two simulated poses, so what is seen lags the
// simulation by up to one step. With a step of 0.02, a time of 1.03 and a fixed time of 1.02,
// alpha is 0.5 and the body appears halfway.
void PhysicsWorld::Impl::Interpolate() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    const TimeState& time = engine->time();
    float step = time.fixedDeltaTime;
    if (!(step > 0)) return;
    float alpha = std::clamp(static_cast<float>((time.time - time.fixedTime) / step), 0.0f, 1.0f);
    TransformChangeList::Muted mute(bodyMoves);
    for (int s : bodyOrder) {
        if (bodyDormant[static_cast<size_t>(s)] || bodyResting[static_cast<size_t>(s)]) continue;
        BodyRec& b = bodies[static_cast<size_t>(s)];
        if (!b.live || !b.body || b.kinematic || b.rb->interpolation != RigidbodyInterpolation::Interpolate)
            continue;
        if (b.prevPos == b.curPos && b.prevRot == b.curRot) continue;
        Transform& t = b.rb->transform();
        Vector3 pos;
        Quaternion rot;
        ObjectPose(t, pos, rot);
        if (!SameVec(pos, b.pubPos) || !SameRot(rot, b.pubRot)) continue;  // moved by the game: leave it
        t.SetPosition(glm::mix(b.prevPos, b.curPos, alpha));
        t.SetRotation(glm::slerp(b.prevRot, b.curRot, alpha));
        // The blended pose becomes the published one; otherwise the next call would take it for a
        // move by the game and leave the body alone.
        ObjectPose(t, b.pubPos, b.pubRot);
        interpolationShown = true;
    }
}

}  // namespace hc
