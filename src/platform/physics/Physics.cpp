/*
 * Checks the arguments of physics queries, normalises ray directions and hands the work to the
 * current PhysicsWorld; without a world, rays miss and overlap lists are empty. Which layers
 * collide is kept here in a bit matrix that does not depend on a world. Its version number lets a
 * reader notice that the matrix has changed.
 */
#include "platform/physics/Physics.h"

#include <array>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"

namespace hc {

namespace {
// Bit j of row i is set when layers i and j collide, and at the start all bits are set.
// IgnoreLayerCollision writes both rows, so the matrix stays symmetric and a lookup needs only one
// row.
struct Matrix {
    std::array<unsigned, 32> rows;
    unsigned version = 0;
    Matrix() { rows.fill(~0u); }
};

// Built on first use, so it is ready even if called while other globals are still being set up.
Matrix& TheMatrix() {
    static Matrix m;
    return m;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

// Normalises the direction; false for a zero one or a negative distance.
bool Prepare(Vector3& direction, float maxDistance) {
    float length = Vec::Magnitude(direction);
    // The negated comparisons also reject NaN, which a plain "length <= limit" test would let
    // through.
    if (!(length > 1e-12f) || !(maxDistance >= 0)) return false;
    direction /= length;
    return true;
}
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    // A zero mask selects no layer, so the world is not asked. Prepare changes the by-value copy
    // of the direction, not the caller's vector, and the limit is in world units however long that
    // vector was.
    if (!world || layerMask == 0 || !Prepare(direction, maxDistance)) return false;
    return world->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // Reset before the checks, so a rejected ray does not leave the data of an earlier hit behind.
    hit = RaycastHit{};
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || layerMask == 0 || !Prepare(direction, maxDistance)) return false;
    return world->Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers, const RaySkip& skip) {
    hit = RaycastHit{};
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || layerMask == 0 || !Prepare(direction, maxDistance)) return false;
    return world->Raycast(origin, direction, maxDistance, layerMask, triggers, &hit, &skip);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    // The limit is the segment's own length: from (0, 0, 0) to (0, 0, 5) the direction becomes (0,
    // 0, 1) and the limit 5. Equal points give a zero direction, which Prepare turns into a miss.
    return Raycast(start, end - start, hit, Vec::Distance(start, end), layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(start, end - start, Vec::Distance(start, end), layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || layerMask == 0 || !Prepare(direction, maxDistance)) return out;
    world->RaycastAll(origin, direction, maxDistance, layerMask, triggers, out);
    return out;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    OverlapSphereNonAlloc(center, radius, out, layerMask, triggers);
    return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results,
                                   int layerMask, QueryTriggerInteraction triggers) {
    // Cleared even if the query is then rejected. The vector keeps its capacity, so a caller that
    // reuses it saves allocations.
    results.clear();
    PhysicsWorld* world = PhysicsWorld::Current();
    // A radius of zero is allowed; negative and NaN values are not.
    if (!world || layerMask == 0 || !(radius >= 0)) return 0;
    world->OverlapSphere(center, radius, layerMask, triggers, results);
    return static_cast<int>(results.size());
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // Rare enough to go through the general query.
    static std::vector<Collider*> scratch;
    // The static list keeps its memory between calls and is shared by them, so calls must not run
    // on two threads at once.
    return OverlapSphereNonAlloc(center, radius, scratch, layerMask, triggers) > 0;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
    Matrix& m = TheMatrix();
    unsigned bit1 = 1u << layer1, bit2 = 1u << layer2;
    unsigned before1 = m.rows[static_cast<size_t>(layer1)], before2 = m.rows[static_cast<size_t>(layer2)];
    if (ignore) {
        // For layers 4 and 5, row 4 loses bit 5 and row 5 loses bit 4.
        m.rows[static_cast<size_t>(layer1)] &= ~bit2;
        m.rows[static_cast<size_t>(layer2)] &= ~bit1;
    } else {
        m.rows[static_cast<size_t>(layer1)] |= bit2;
        m.rows[static_cast<size_t>(layer2)] |= bit1;
    }
    // Repeating a setting that already holds leaves the version alone, so readers see no change.
    if (before1 != m.rows[static_cast<size_t>(layer1)] || before2 != m.rows[static_cast<size_t>(layer2)]) {
        ++m.version;
    }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // An invalid layer reads as not ignored here, whereas GetLayerCollisionMask gives it an empty
    // mask.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return (TheMatrix().rows[static_cast<size_t>(layer1)] & (1u << layer2)) == 0;
}

int Physics::GetLayerCollisionMask(int layer) {
    if (!ValidLayer(layer)) return 0;
    return static_cast<int>(TheMatrix().rows[static_cast<size_t>(layer)]);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

void Physics::ResetSettings() {
    gravity = Vector3{0.0f, -9.81f, 0.0f};
    queriesHitTriggers = false;
    Matrix& m = TheMatrix();
    m.rows.fill(~0u);
    // The version moves on rather than back to zero, so it differs from the number read just
    // before the reset.
    ++m.version;
}

// Meant to be compared for inequality with a saved value; the number itself carries no other
// meaning.
unsigned Physics::MatrixVersion() {
    return TheMatrix().version;
}

}  // namespace hc
