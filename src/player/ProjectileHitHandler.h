#pragma once
// What a projectile of the weapon package does when it strikes: damage to the player, to a bike's
// rider, or to a vehicle's health. Installed once as the package's class-wide hit handler.
#include <functional>

namespace hc {

class GameObject;
class Projectile;
struct ProjectileHit;

class ProjectileHitHandler {
  public:
    // Whether a vehicle object is a bike (answered by the traffic vehicles; none: no bikes).
    static inline std::function<bool(GameObject& vehicle)> isBike;

    static void Install();
    static void OnHit(Projectile& projectile, const ProjectileHit& hit);
};

}  // namespace hc
