// Joints: cone-twist constraints between the bodies of character joints.
#include "platform/physics/WorldImpl.h"

namespace hc {

void PhysicsWorld::Impl::RemoveConstraint(JointRec& j) {
    if (!j.constraint) return;
    world->removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.bodyA = j.bodyB = -1;
}

void PhysicsWorld::Impl::SyncJoints() {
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
        if (y == Vec::kZero) y = std::abs(x.y) < 0.9f ? Vec::Normalize(glm::cross(x, Vec::kUp)) : t.Forward();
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

}  // namespace hc
