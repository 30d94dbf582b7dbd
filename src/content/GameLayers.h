#pragma once
// The object layers the game's scenes use and the collisions between them.
//   "Player"     the player's body and everything below it; the camera's line of sight passes it.
//   "Projectile" shots in flight; they pass each other and the debris.
//   debris       spent shells and other cosmetic pieces stay on "Ignore Raycast": rays (aim, sight,
//                a shot's look-ahead) pass through them, and shots do not strike them.
// Install() names the layers and sets the collision matrix; it is cheap and may run at every scene
// build (tests reset the matrix between cases).
#include "platform/physics/Physics.h"

namespace hc {

class GameObject;

class GameLayers {
  public:
    static constexpr int kDebris = Physics::kIgnoreRaycastLayer;
    static constexpr int kPlayer = 8;
    static constexpr int kProjectile = 9;

    static void Install();
    // Every raycast layer except the player's own and the shots: what hides the player from the camera.
    static int LineOfSightMask();
    // Puts `root` and everything below it on `layer`.
    static void SetLayerRecursively(GameObject& root, int layer);
};

}  // namespace hc
