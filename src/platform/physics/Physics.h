#pragma once
// Static facade over the running physics world (the PhysicsWorld service of the current engine).
// Without a world every query finds nothing. Queries see the world as of the last physics step
// (colliders added since then are included); call SyncTransforms() first to see transforms moved
// since.
#include <limits>
#include <vector>

#include "platform/math/Types.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaySkip.h"
#include "platform/physics/RaycastHit.h"

namespace hc {

class Collider;

class Physics {
  public:
    static constexpr int kDefaultLayer = 0;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = -1;
    // Every layer except "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Global settings, read by the world at every step.
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    // Whether ray casts with QueryTriggerInteraction::UseGlobal hit triggers.
    static inline bool queriesHitTriggers = false;

    // Closest hit along `direction` (normalised here; a zero direction hits nothing) within
    // `maxDistance`, on the layers of `layerMask` (a mask of 0 hits nothing).
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Closest hit of a collider that `skip` does not pass over.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                        QueryTriggerInteraction triggers, const RaySkip& skip);
    // Ray from start to end.
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(Vector3 start, Vector3 end, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, one per collider, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
        int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Every collider whose volume overlaps the sphere, once each, in the order they joined the world.
    // Triggers are included unless told otherwise.
    static std::vector<Collider*> OverlapSphere(
        Vector3 center, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into a caller-owned list (cleared first); returns the count.
    static int OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results,
                                     int layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 center, float radius, int layerMask = kAllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Layer collision matrix (symmetric; every pair collides by default).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Mask of the layers that `layer` collides with.
    static int GetLayerCollisionMask(int layer);

    // Pushes transforms moved since the last step into the world now.
    static void SyncTransforms();
    // Restores gravity, the trigger setting and the collision matrix to their defaults.
    static void ResetSettings();

    // Bumped whenever the collision matrix changes (read by the world).
    static unsigned MatrixVersion();
};

}  // namespace hc
