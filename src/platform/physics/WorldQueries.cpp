// Queries: ray casts and sphere overlaps.
#include "platform/physics/WorldImpl.h"

namespace hc {

// Gives an endless ray a finite length that still passes everything in the broadphase: the
// distance to the farthest corner of its bounds, plus 1. For bounds from -10 to 10 and an origin
// of (20, 0, 0), the larger distances per axis are (30, 10, 10), so the limit is about 34.2.
float PhysicsWorld::Impl::RayLimit(const Vector3& origin, float maxDistance) {
    if (std::isfinite(maxDistance)) return maxDistance;
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    Vector3 a = glm::abs(origin - ToHc(lo)), b = glm::abs(origin - ToHc(hi));
    return Vec::Magnitude(glm::max(a, b)) + 1.0f;
}

void PhysicsWorld::Impl::MakeHit(RaycastHit& hit, int slot, float distance, const Vector3& origin,
                                 const Vector3& dir, const btVector3& normal) const {
    const ColliderRec& r = colliders[static_cast<size_t>(slot)];
    hit.collider = r.collider;
    hit.distance = distance;
    // Distance counts in lengths of dir, so dir must be a unit vector for it to be in world units.
    hit.point = origin + dir * distance;
    hit.normal = Vec::Normalize(ToHc(normal));
    hit.rigidbody = BodyOf(r);
    hit.transform = &r.collider->transform();
}

// Tests the sphere against one shape by taking its centre into the shape's frame and finding the
// nearest point there. Mere contact counts as touching. Shapes without a simple formula go through
// Bullet's pair test.
bool PhysicsWorld::Impl::SphereTouches(const ColliderRec& r, const btTransform& pose, const Vector3& center,
                                       float radius) {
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
            // Clamping gives the box's nearest point. For half extents of 1 and a centre at (3, 0,
            // 0) that is (1, 0, 0), so a radius of 2 just touches. A centre inside clamps to
            // itself and touches at any radius.
            Vector3 q = glm::clamp(local, -half, half);
            return Vec::SqrMagnitude(local - q) <= radius * radius;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* capsule = static_cast<const btCapsuleShape*>(shape);
            int axis = capsule->getUpAxis();
            float h = capsule->getHalfHeight();
            Vector3 q{0, 0, 0};
            // Bullet's half height leaves out the round caps, so this is the nearest point on the
            // inner segment, and the capsule's radius is added afterwards.
            q[axis] = std::clamp(local[axis], -h, h);
            float r0 = capsule->getRadius() + radius;
            return Vec::SqrMagnitude(local - q) <= r0 * r0;
        }
        case EMPTY_SHAPE_PROXYTYPE:
            return false;
        default: {
            // The shared probe is set up anew for each test; the lower bound keeps a zero radius
            // from making an empty sphere.
            probeShape.setUnscaledRadius(std::max(radius, 1e-4f));
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
            probeTarget.setCollisionShape(const_cast<btCollisionShape*>(shape));
            probeTarget.setWorldTransform(pose);
            struct Result : btCollisionWorld::ContactResultCallback {
                bool hit = false;
                btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                         const btCollisionObjectWrapper*, int, int) override {
                    // Bullet also reports points of shapes that are near but still apart, with a
                    // positive distance.
                    if (cp.getDistance() <= 0) hit = true;
                    return 0;
                }
            } result;
            world->contactPairTest(&probe, &probeTarget, result);
            return result.hit;
        }
    }
}

// Collects candidates by bounding box, tests each collider exactly and appends the hits to out,
// which is not cleared.
void PhysicsWorld::Impl::OverlapSphere(const Vector3& center, float radius, int mask,
                                       QueryTriggerInteraction q, std::vector<Collider*>& out) {
    // Lets a query find bodies and colliders created since the last sync. Structure mode doesn't
    // take in moved transforms.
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
    // Kept between calls to reuse its storage, so calls must not overlap.
    static Gather gather;
    gather.objects.clear();
    Vector3 e{radius, radius, radius};
    broadphase.aabbTest(ToBt(center - e), ToBt(center + e), gather);
    auto consider = [&](int slot, const btTransform& pose) {
        const ColliderRec& r = colliders[static_cast<size_t>(slot)];
        if (!r.live || !(LayerBit(r.layer) & mask) || (r.trigger && !triggers) || r.collider->IsDestroying())
            return;
        if (SphereTouches(r, pose, center, radius)) overlapSlots.push_back(slot);
    };
    for (const btCollisionObject* obj : gather.objects) {
        if (obj == &probe || obj == &probeTarget) continue;
        // The flag tells what the user index means: a body's slot here, a collider's slot
        // otherwise.
        if (obj->getUserIndex2() & kBodyObject) {
            const BodyRec& b = bodies[static_cast<size_t>(obj->getUserIndex())];
            if (b.useCompound) {
                for (size_t i = 0; i < b.solids.size(); ++i) {
                    // Child i of the compound has to belong to solids[i]. Its pose is relative to
                    // the body: an offset of (0, 1, 0) on an unrotated body at (5, 0, 0) is tested
                    // at (5, 1, 0).
                    consider(b.solids[i],
                             obj->getWorldTransform() * b.compound->getChildTransform(static_cast<int>(i)));
                }
            } else if (b.solids.size() == 1) {
                consider(b.solids[0], obj->getWorldTransform());
            }
        } else {
            consider(obj->getUserIndex(), obj->getWorldTransform());
        }
    }
    // Sorted so that the results don't depend on the order in which the broadphase visits objects.
    std::sort(overlapSlots.begin(), overlapSlots.end(), [this](int x, int y) {
        return colliders[static_cast<size_t>(x)].order < colliders[static_cast<size_t>(y)].order;
    });
    for (int s : overlapSlots) out.push_back(colliders[static_cast<size_t>(s)].collider);
}

}  // namespace hc
