#pragma once
// Exact ray tests against Bullet's primitive shapes (box, sphere, capsule). Bullet's own convex ray
// cast iterates and loses centimetres against large boxes, which wheels and ground probes cannot
// afford. Internal to the physics service.
#include <LinearMath/btTransform.h>

class btCollisionShape;

namespace hc {

class RayShapes {
  public:
    enum Result { kUnsupported = -1, kMiss = 0, kHit = 1 };
    // Ray from `from` along unit `dir` up to `maxT`; rays starting inside a shape do not hit it.
    static Result Cast(const btCollisionShape* shape, const btTransform& pose, const btVector3& from,
                       const btVector3& dir, btScalar maxT, btScalar& t, btVector3& normal);
};

}  // namespace hc
