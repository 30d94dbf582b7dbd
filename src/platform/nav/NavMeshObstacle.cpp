/*
 * Sizes the circle that stands for an obstacle in the crowd from its shape and its object's world
 * scale, and joins or leaves the navigation world as the component is enabled or disabled.
 */
#include "platform/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/nav/NavServiceLookup.h"
#include "platform/nav/NavWorld.h"

namespace hc {

float NavMeshObstacle::AvoidanceRadius() const {
    const Vector3 scale = glm::abs(transform().LossyScale());
    if (shape == NavMeshObstacleShape::Box) {
        const float hx = std::abs(size.x) * scale.x * 0.5f, hz = std::abs(size.z) * scale.z * 0.5f;
        // A box of 3 by 4 at scale 1 has half sides 1.5 and 2, giving a radius of 2.5.
        return std::max(std::sqrt(hx * hx + hz * hz), 0.01f);
    }
    return std::max(std::abs(radius) * std::max(scale.x, scale.z), 0.01f);
}

float NavMeshObstacle::AvoidanceHeight() const {
    const float scaleY = std::abs(transform().LossyScale().y);
    const float h = shape == NavMeshObstacleShape::Box ? std::abs(size.y) : std::abs(height);
    return std::max(h * scaleY, 0.01f);
}

void NavMeshObstacle::OnEnable() {
    if (NavWorld* world = NavServiceLookup::CurrentWorld()) world->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    if (world_) world_->RemoveObstacle(*this);
}

}  // namespace hc
