#pragma once
// A character that walks the navigation mesh as a member of the service's crowd.
//
// Motion: while enabled the agent moves its object along its path at `speed` (position only, when
// `updatePosition` is set); turning the character and animating it are the character mover's job,
// and a mover leaves the position alone while an enabled agent sits on the same object. Set
// `updateRotation` to have the agent turn the object toward its velocity at `angularSpeed` instead.
// If something else moves the object (physics, a script), the agent follows: small moves slide it
// along the mesh, a jump re-places it there and plans again to the same destination. A dynamic body
// on the object keeps no velocity of its own while the agent moves it: each write clears it, so
// physics only settles the body between two writes.
//
// Paths: the first destinations set in a frame (NavCrowdSettings::immediatePathsPerFrame, 16 by
// default: more than a scene retargets in a normal frame) are planned at once, so the remaining
// distance and the desired velocity describe the new path before SetDestination returns. Later ones
// in the same frame wait in the path queue, which the navigation step works through oldest first
// within a search budget per frame: such an agent drops its old path and, until its new one exists,
// reports PathPending true, HasPath false, a remaining distance of +infinity (so a waiting agent never
// looks arrived, whatever its stopping distance) and no desired velocity (it slows to a halt). A new
// destination for a waiting agent keeps its place in line, and one set in a later frame, while the
// immediate plans last, is planned at once. A destination on a part of the mesh that cannot be reached
// gives a partial path to the nearest reachable point (remaining distance to that end); a destination
// more than 2 units across (4 up or down) from the mesh gives no path (remaining distance +infinity).
// The agent stops when the remaining distance drops to the stopping distance (braking before it when
// `autoBraking` is set). The remaining distance is measured along the path once per change of position
// or path, however often it is read.
//
// Enabling puts the agent on the mesh at its object's position (snapping the object onto the mesh);
// disabling takes it out of the crowd, drops its path and leaves the object where it is.
// Agents walk every area of the mesh; area masks only filter queries (NavMesh).
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"

namespace hc {

class NavWorld;
class Rigidbody;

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

    // Plans a path to `target`, at once or through the path queue (see above). False when the agent
    // is disabled, not on the mesh, the target is away from the mesh or no path leaves from where it
    // stands (its path is then dropped; a queued search that finds none drops it when it ends). Before
    // the mesh is baked the request is kept and planned by the bake (PathPending until then).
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
    bool wantsPath_ = false;  // a destination is held (planned, queued, or waiting for the mesh)
    bool pending_ = false;    // waiting for the mesh
    bool queued_ = false;     // waiting in the path queue
    bool arrived_ = false;
    bool warned_ = false;
    Vector3 lastWritten_{0, 0, 0};
    Vector3 lastPlaceTry_{0, 0, 0};
    std::uint64_t placeTryEpoch_ = 0;
    std::uint32_t pathRevision_ = 0;  // bumped whenever the world gives or takes a path
    Ref<Rigidbody> body_;             // the object's first body, once found
    // The remaining distance last measured along the path, and the state it was measured in.
    struct MeasuredLength {
        bool valid = false;
        float value = std::numeric_limits<float>::infinity();
        Vector3 from{0, 0, 0}, to{0, 0, 0};
        std::uint64_t firstPoly = 0, lastPoly = 0;
        int polys = 0;
        std::uint32_t revision = 0;
    };
    mutable MeasuredLength measured_;
};

}  // namespace hc
