#pragma once
// Something agents steer around: the player, a parked vehicle. The obstacle does not cut the mesh;
// it stands in the crowd as a circle (the capsule's radius, or the circle around the box's footprint)
// that follows its object and passes on its object's velocity, so agents avoid it locally while their
// paths stay as planned. Off the mesh (swimming, driving) it is left out until it is back.
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace hc {

class NavWorld;

enum class NavMeshObstacleShape { Capsule, Box };

class NavMeshObstacle : public Component {
  public:
    NavMeshObstacleShape shape = NavMeshObstacleShape::Capsule;
    Vector3 center{0, 0, 0};  // local
    float radius = 0.5f;      // capsule
    float height = 2.0f;      // capsule
    Vector3 size{1, 1, 1};    // box

    // World radius and height of the circle agents keep clear of.
    float AvoidanceRadius() const;
    float AvoidanceHeight() const;
    // Velocity measured from the object's motion over the last navigation step.
    Vector3 Velocity() const { return velocity_; }
    bool IsOnNavMesh() const { return crowdIndex_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavWorld;

    NavWorld* world_ = nullptr;
    int listIndex_ = -1;
    int crowdIndex_ = -1;
    bool hasLast_ = false;
    Vector3 last_{0, 0, 0};
    Vector3 velocity_{0, 0, 0};
};

}  // namespace hc
