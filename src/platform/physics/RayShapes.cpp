/*
 * Solves ray hits on boxes, spheres and capsules in closed form. Cast turns the ray into the
 * shape's own frame, picks the solver by shape type and turns the normal back. The solvers expect
 * a unit direction, so t is a distance, and they write t only on a hit. A ray that starts inside a
 * shape misses it.
 */
#include "platform/physics/RayShapes.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace hc {

namespace {

// Solves t*t + 2bt + c = 0 and takes the nearer root. From (0,0,-5) along +z with r = 1: b = -5, c
// = 24, disc = 1, so t = 5 - 1 = 4 and the normal is (0,0,-1).
bool RaySphere(const btVector3& o, const btVector3& d, btScalar r, btScalar maxT, btScalar& t, btVector3& n) {
    btScalar b = o.dot(d);
    btScalar c = o.length2() - r * r;
    if (c <= 0) return false;  // inside
    btScalar disc = b * b - c;
    if (disc < 0) return false;
    btScalar hitT = -b - std::sqrt(disc);
    if (hitT < 0 || hitT > maxT) return false;
    t = hitT;
    n = (o + d * hitT) / r;
    return true;
}

// Intersects the spans of t in which the ray is between each pair of faces; the axis entered last
// gives the face hit. With half extents of 1, a ray from (-3,0,0) along +x has the x span 2 to 4,
// so t = 2 and the normal is -x.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, btScalar maxT, btScalar& t,
            btVector3& n) {
    btScalar tEnter = -BT_LARGE_FLOAT, tExit = BT_LARGE_FLOAT;
    int axis = -1;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (o[i] < -h[i] || o[i] > h[i]) inside = false;
        if (std::abs(d[i]) < btScalar(1e-12)) {
            // A ray parallel to these faces never crosses them, so it either misses outright or
            // this axis sets no limit. Dividing by d[i] would blow up here.
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        btScalar inv = btScalar(1) / d[i];
        btScalar t0 = (-h[i] - o[i]) * inv, t1 = (h[i] - o[i]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tEnter) {
            tEnter = t0;
            axis = i;
        }
        if (t1 < tExit) tExit = t1;
        if (tEnter > tExit) return false;
    }
    // A negative tEnter means the box lies behind the origin. The inside flag also rejects an
    // origin lying exactly on a face, where tEnter can be 0.
    if (inside || axis < 0 || tEnter < 0 || tEnter > maxT) return false;
    t = tEnter;
    n = btVector3(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1 : 1;
    return true;
}

// Capsule along `axis` with half cylinder height `hh`.
bool RayCapsule(const btVector3& o, const btVector3& d, int axis, btScalar hh, btScalar r, btScalar maxT,
                btScalar& t, btVector3& n) {
    // Inside test: distance to the segment.
    btVector3 q(0, 0, 0);
    q[axis] = btClamped(o[axis], -hh, hh);
    if ((o - q).length2() <= r * r) return false;
    bool found = false;
    btScalar best = maxT;
    // Cylinder wall.
    int a = (axis + 1) % 3, b = (axis + 2) % 3;
    btScalar A = d[a] * d[a] + d[b] * d[b];
    // A ray along the axis cannot cross the wall, and dividing by A would fail; only the caps can
    // be hit then.
    if (A > btScalar(1e-12)) {
        btScalar B = o[a] * d[a] + o[b] * d[b];
        btScalar C = o[a] * o[a] + o[b] * o[b] - r * r;
        btScalar disc = B * B - A * C;
        if (disc >= 0) {
            btScalar hitT = (-B - std::sqrt(disc)) / A;
            if (hitT >= 0 && hitT <= best) {
                btScalar along = o[axis] + d[axis] * hitT;
                // The wall is solved as an endless cylinder, so a hit beyond the half height is
                // dropped and left to the caps.
                if (along >= -hh && along <= hh) {
                    best = hitT;
                    btVector3 p = o + d * hitT;
                    n = p;
                    n[axis] = 0;
                    n /= r;
                    found = true;
                }
            }
        }
    }
    // End caps.
    for (btScalar side : {-hh, hh}) {
        btVector3 c(0, 0, 0);
        c[axis] = side;
        btScalar hitT;
        btVector3 hitN;
        // Passing best as the limit means a cap replaces the wall hit only if it is no farther
        // away.
        if (RaySphere(o - c, d, r, best, hitT, hitN) && hitT <= best) {
            best = hitT;
            n = hitN;
            found = true;
        }
    }
    if (found) t = best;
    return found;
}

}  // namespace

RayShapes::Result RayShapes::Cast(const btCollisionShape* shape, const btTransform& pose,
                                  const btVector3& from, const btVector3& dir, btScalar maxT, btScalar& t,
                                  btVector3& normal) {
    const btMatrix3x3& basis = pose.getBasis();
    // In Bullet a vector times a matrix applies the transpose, which for a rotation is the
    // inverse. Lengths are kept, so t holds in world space too.
    btVector3 o = (from - pose.getOrigin()) * basis;
    btVector3 d = dir * basis;
    btVector3 n;
    bool hit;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = RayBox(o, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), maxT, t, n);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = RaySphere(o, d, static_cast<const btSphereShape*>(shape)->getRadius(), maxT, t, n);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* capsule = static_cast<const btCapsuleShape*>(shape);
            hit = RayCapsule(o, d, capsule->getUpAxis(), capsule->getHalfHeight(), capsule->getRadius(), maxT,
                             t, n);
            break;
        }
        case EMPTY_SHAPE_PROXYTYPE:
            return kMiss;
        default:
            // Kept apart from a miss so the caller can tell that this shape was not tested at all.
            return kUnsupported;
    }
    if (!hit) return kMiss;
    normal = basis * n;
    return kHit;
}

}  // namespace hc
