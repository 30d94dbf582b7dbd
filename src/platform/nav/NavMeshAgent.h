#pragma once
// A character that walks the navigation mesh as a member of the service's crowd.
//
// Motion: while enabled the agent moves its object along its path at `speed` (position only, when
// `updatePosition` is set); turning the character and animating it are the character mover's job,
// and a mover leaves the position alone while an enabled agent sits on the same object. Set
// `updateRotation` to have the agent turn the object toward its velocity at `angularSpeed` instead.
// If something else moves the object (physics, a script), the agent follows: small moves slide it
// along the mesh, a jump re-places it there and plans again to the same destination.
//
// Paths: SetDestination plans at once, so the remaining distance and the desired velocity describe the
// new path before the call returns. A destination on a part of the mesh that cannot be reached gives a
// partial path to the nearest reachable point (remaining distance to that end); a destination more than
// 2 units across (4 up or down) from the mesh gives no path (remaining distance +infinity). The agent
// stops when the remaining distance drops to the stopping distance (braking before it when
// `autoBraking` is set).
//
// Enabling puts the agent on the mesh at its object's position (snapping the object onto the mesh);
// disabling takes it out of the crowd, drops its path and leaves the object where it is.
// Agents walk every area of the mesh; area masks only filter queries (NavMesh).
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace hc {

class NavWorld;

class NavMeshAgent : public Component {
  public:
    float speed = 3.5f;           // top speed, units per second
    float acceleration = 8.0f;    // units per second squared
    float angularSpeed = 120.0f;  // degrees per second, with updateRotation
    float stoppingDistance = 0.0f;
    float radius = 0.4f;  // for steering around other agents
    float height = 1.8f;
    float baseOffset = 0.0f;  // the object stands this high above the mesh
    bool autoBraking = true;
    bool updatePosition = true;
    bool updateRotation = false;

    // Plans a path to `target`. False when the agent is disabled, not on the mesh, or no path leaves
    // from where it stands (its path is then dropped). Before the mesh is baked the request is kept
    // and planned by the bake (PathPending until then).
    bool SetDestination(Vector3 target);
    // The last destination asked for.
    Vector3 Destination() const { return destination_; }
    bool HasPath() const;
    bool PathPending() const;
    // The path ends short of the destination, which cannot be reached.
    bool IsPathPartial() const;
    // Along the path from the agent to its end; +infinity without a path.
    float RemainingDistance() const;
    // Where the path ends (the destination itself unless partial); the agent's position without a path.
    Vector3 PathEndPosition() const;
    // The path still ahead, agent first.
    std::vector<Vector3> PathCorners() const;
    void ResetPath();

    // Velocity the agent wants along its path this step, and the velocity it really moves with.
    Vector3 DesiredVelocity() const;
    Vector3 Velocity() const;
    // The agent's simulated position (the object's, unless updatePosition is off).
    Vector3 NextPosition() const;
    bool IsOnNavMesh() const { return crowdIndex_ >= 0; }

    // Moves the agent (and its object) to the mesh point nearest `position`, dropping its path.
    // False when no mesh is near; nothing moves then.
    bool Warp(Vector3 position);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavWorld;

    NavWorld* world_ = nullptr;
    int listIndex_ = -1;
    int crowdIndex_ = -1;
    Vector3 destination_{0, 0, 0};
    bool wantsPath_ = false;  // a destination is held (planned, or waiting for the mesh)
    bool pending_ = false;    // waiting for the mesh
    bool arrived_ = false;
    bool warned_ = false;
    Vector3 lastWritten_{0, 0, 0};
    Vector3 lastPlaceTry_{0, 0, 0};
    std::uint64_t placeTryBake_ = 0;
    mutable std::uint64_t remainingStamp_ = 0;
    mutable float remaining_ = std::numeric_limits<float>::infinity();
};

}  // namespace hc
