// Joints: cone-twist constraints between the bodies of character joints.
//
// A joint's frames are taken in the first step in which both its bodies exist and are kept while
// they stay. Its constraint is in the simulation only while it can act: while at least one of its
// bodies is dynamic (a kinematic body on the other end then joins the world to hold it). A ragdoll whose
// bones are all kinematic (a character still on its feet) so has no constraints and costs the solver nothing;
// its joints are looked at again only when one of their bodies changes: added, removed, made dynamic or
// kinematic, in or out of the world.
#include "platform/physics/WorldImpl.h"

namespace hc {

int PhysicsWorld::Impl::AddJoint(CharacterJoint& cj) {
    int slot;
    if (!freeJoints.empty()) {
        slot = freeJoints.back();
        freeJoints.pop_back();
    } else {
        slot = static_cast<int>(joints.size());
        joints.emplace_back();
    }
    JointRec& j = joints[static_cast<size_t>(slot)];
    j = JointRec{};
    j.joint = &cj;
    j.live = true;
    cj.slot_ = slot;
    MarkJoint(slot);
    return slot;
}

void PhysicsWorld::Impl::RemoveJoint(CharacterJoint& cj) {
    int slot = cj.slot_;
    if (slot < 0) return;
    UnframeJoint(slot);
    joints[static_cast<size_t>(slot)] = JointRec{};
    freeJoints.push_back(slot);
    cj.slot_ = -1;
}

void PhysicsWorld::Impl::RemoveConstraint(JointRec& j) {
    if (!j.constraint) return;
    world->removeConstraint(j.constraint.get());
    j.constraint.reset();
    int last = activeJoints.back();
    activeJoints[static_cast<size_t>(j.activeIndex)] = last;
    joints[static_cast<size_t>(last)].activeIndex = j.activeIndex;
    activeJoints.pop_back();
    j.activeIndex = -1;
}

void PhysicsWorld::Impl::UnframeJoint(int slot) {
    JointRec& j = joints[static_cast<size_t>(slot)];
    RemoveConstraint(j);
    for (int s : {j.bodyA, j.bodyB}) {
        if (s >= 0) std::erase(bodies[static_cast<size_t>(s)].jointRefs, slot);
    }
    j.bodyA = j.bodyB = -1;
    j.framed = false;
}

void PhysicsWorld::Impl::MarkJoint(int slot) {
    JointRec& j = joints[static_cast<size_t>(slot)];
    if (!j.live || j.pending) return;
    j.pending = true;
    pendingJoints.push_back(slot);
}

void PhysicsWorld::Impl::MarkJointsOf(const BodyRec& b) {
    for (int s : b.jointRefs) MarkJoint(s);
}

bool PhysicsWorld::Impl::AnchorsDynamic(const BodyRec& b) const {
    for (int s : b.jointRefs) {
        const JointRec& j = joints[static_cast<size_t>(s)];
        int other = &bodies[static_cast<size_t>(j.bodyA)] == &b ? j.bodyB : j.bodyA;
        if (other >= 0 && !bodies[static_cast<size_t>(other)].kinematic) return true;
    }
    return false;
}

bool PhysicsWorld::Impl::SettleJoint(int slot) {
    JointRec& j = joints[static_cast<size_t>(slot)];
    CharacterJoint& cj = *j.joint;
    Rigidbody* own = cj.gameObject().GetComponent<Rigidbody>();
    Rigidbody* other = cj.connectedBody.Get();
    int a = own ? own->slot_ : -1;
    int b = other ? other->slot_ : -1;
    if (j.framed && (a != j.bodyA || b != j.bodyB || other != j.connectedSeen)) UnframeJoint(slot);
    if (!j.framed) {
        j.connectedSeen = other;
        if (a < 0 || !bodies[static_cast<size_t>(a)].body) return false;
        if (other && (b < 0 || !bodies[static_cast<size_t>(b)].body)) return false;
        BodyRec& ba = bodies[static_cast<size_t>(a)];
        // Frames come from the bodies' simulated poses: a resting body takes its transform's first.
        Wake(ba);
        if (other) Wake(bodies[static_cast<size_t>(b)]);
        const Transform& t = cj.transform();
        Vector3 anchor = t.TransformPoint(cj.anchor);
        Vector3 x = Vec::Normalize(t.TransformDirection(cj.axis));
        if (x == Vec::kZero) x = t.Right();
        Vector3 y = Vec::Normalize(Vec::ProjectOnPlane(t.TransformDirection(cj.swingAxis), x));
        if (y == Vec::kZero) y = std::abs(x.y) < 0.9f ? Vec::Normalize(glm::cross(x, Vec::kUp)) : t.Forward();
        Vector3 z = glm::cross(x, y);
        btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
        float mid = (cj.lowTwistLimit + cj.highTwistLimit) * 0.5f * Mathf::kDeg2Rad;
        btMatrix3x3 twist(btQuaternion(btVector3(1, 0, 0), mid));
        btTransform frame(basis, ToBt(anchor));
        j.frameA = ba.body->getWorldTransform().inverse() * frame;
        j.frameA.setBasis(j.frameA.getBasis() * twist);
        ba.jointRefs.push_back(slot);
        if (other) {
            BodyRec& bb = bodies[static_cast<size_t>(b)];
            j.frameB = bb.body->getWorldTransform().inverse() * frame;
            bb.jointRefs.push_back(slot);
        } else {
            j.frameB = frame;  // held where the joint is now
        }
        j.bodyA = a;
        j.bodyB = b;
        j.framed = true;
    }
    BodyRec& ba = bodies[static_cast<size_t>(a)];
    BodyRec* bb = b >= 0 ? &bodies[static_cast<size_t>(b)] : nullptr;
    if (ba.kinematic && (!bb || bb->kinematic)) {
        RemoveConstraint(j);
        // Bodies that only held the other end leave the simulation with it.
        for (BodyRec* x : {&ba, bb}) {
            if (x && x->inWorld && x->solids.empty() && !AnchorsDynamic(*x)) TakeOutOfWorld(*x);
        }
        return true;
    }
    // A kinematic body holding a dynamic one joins the simulation as its anchor.
    if (!ba.inWorld) AddBodyToWorld(ba);
    if (bb && !bb->inWorld) AddBodyToWorld(*bb);
    if (j.constraint) return true;
    // Bullet's one-body form would hold the joint at the world's origin; the fixed body holds it at
    // its anchor.
    btRigidBody& second = bb ? *bb->body : btTypedConstraint::getFixedBody();
    auto c = std::make_unique<btConeTwistConstraint>(*ba.body, second, j.frameA, j.frameB);
    float twistSpan = std::max(0.0f, (cj.highTwistLimit - cj.lowTwistLimit) * 0.5f) * Mathf::kDeg2Rad;
    c->setLimit(std::max(cj.swing2Limit, 0.0f) * Mathf::kDeg2Rad,
                std::max(cj.swing1Limit, 0.0f) * Mathf::kDeg2Rad, twistSpan);
    world->addConstraint(c.get(), !cj.enableCollision);
    j.constraint = std::move(c);
    j.activeIndex = static_cast<int>(activeJoints.size());
    activeJoints.push_back(slot);
    return true;
}

void PhysicsWorld::Impl::SyncJoints() {
    // Game code may point a working joint at another body.
    for (int s : activeJoints) {
        const JointRec& j = joints[static_cast<size_t>(s)];
        if (j.joint->connectedBody.Get() != j.connectedSeen) MarkJoint(s);
    }
    jointScratch.swap(pendingJoints);
    for (int s : jointScratch) {
        JointRec& j = joints[static_cast<size_t>(s)];
        if (!j.live || !j.pending) continue;
        j.pending = false;
        // A joint still missing a body is asked again next step.
        if (!SettleJoint(s)) MarkJoint(s);
    }
    jointScratch.clear();
}

}  // namespace hc
