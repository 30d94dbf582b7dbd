/*
 * Names two object layers, switches off collisions between shots and debris or other shots, and
 * offers helpers to build a sight mask and to move a whole object tree to one layer.
 */
#include "content/GameLayers.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/LayerMask.h"

namespace hc {

void GameLayers::Install() {
    LayerMask::SetLayerName(kPlayer, "Player");
    LayerMask::SetLayerName(kProjectile, "Projectile");
    Physics::IgnoreLayerCollision(kProjectile, kDebris);
    Physics::IgnoreLayerCollision(kProjectile, kProjectile);
}

int GameLayers::LineOfSightMask() {
    // Clears bits 8 and 9, worth 256 and 512, from the default mask.
    return Physics::kDefaultRaycastLayers & ~(1 << kPlayer) & ~(1 << kProjectile);
}

void GameLayers::SetLayerRecursively(GameObject& root, int layer) {
    root.layer = layer;
    for (Transform* child : root.transform().Children()) SetLayerRecursively(child->gameObject(), layer);
}

}  // namespace hc
