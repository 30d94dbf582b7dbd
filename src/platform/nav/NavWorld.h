#pragma once
// Internal state of the navigation service: the Detour mesh, its query object and the crowd, and the
// agents and obstacles registered with them. Included only by the navigation sources.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <vector>

#include "platform/math/Types.h"
#include "platform/nav/NavBakeGeometry.h"
#include "platform/nav/NavCrowdSettings.h"
#include "platform/nav/NavDebugDraw.h"
#include "platform/nav/NavMeshBakeSettings.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/nav/NavPathRuler.h"
#include "platform/nav/NavPlanQueue.h"

namespace hc {

class GameObject;
class NavMeshAgent;
class NavMeshObstacle;

class NavWorld {
  public:
    static constexpr int kMaxPath = 256;  // polygons in a crowd agent's corridor
    static constexpr float kCrowdMaxAgentRadius = 1.0f;

    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Mesh.
    // Builds the mesh and a crowd of `crowd.capacity`; the crowd's budgets apply from then on.
    bool Bake(const NavBakeGeometry& geometry, const NavMeshBakeSettings& settings,
              const NavCrowdSettings& crowd);
    void Clear();
    bool HasMesh() const { return mesh_ != nullptr; }
    const NavMeshBuilder::Stats& LastBake() const { return lastBake_; }
    dtNavMesh* Mesh() const { return mesh_; }

    // Queries.
    bool Sample(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const;
    bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const;

    // Agents.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, Vector3 target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, Vector3 position);
    bool HasPath(const NavMeshAgent& agent) const;
    bool PathPending(const NavMeshAgent& agent) const;
    bool IsPathPartial(const NavMeshAgent& agent) const;
    float RemainingDistance(const NavMeshAgent& agent) const;
    Vector3 PathEnd(const NavMeshAgent& agent) const;
    std::vector<Vector3> PathCorners(const NavMeshAgent& agent) const;
    Vector3 DesiredVelocity(const NavMeshAgent& agent) const;
    Vector3 Velocity(const NavMeshAgent& agent) const;
    Vector3 NextPosition(const NavMeshAgent& agent) const;
    int AgentCount() const { return static_cast<int>(agents_.size()); }

    // Obstacles.
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    int ObstacleCount() const { return static_cast<int>(obstacles_.size()); }

    // Runs the path queue, then (for dt > 0) moves the crowd; a new frame's immediate plans begin.
    void Step(float dt);
    int Capacity() const { return crowd_ ? settings_.capacity : 0; }
    int QueuedPaths() const { return queue_.Size(); }
    // Remaining distances measured along a path so far (reads answered from the cache not counted).
    std::uint64_t PathLengthMeasurements() const { return lengthMeasurements_; }

    void CollectDebugDraw(NavDebugDraw& out) const;

    // Crowd parameters of an agent; shared with the bare-crowd baseline of the benchmark.
    static dtCrowdAgentParams AgentParams(float speed, float acceleration, float radius, float height);
    // Plans a full path for a crowd member and installs it as its corridor, as the crowd would once its
    // path search finished; false when no path starts.
    static bool InstallPath(dtCrowd& crowd, int index, dtNavMeshQuery& query, const dtQueryFilter& filter,
                            dtPolyRef targetRef, const float* targetPos);
    // Installs a found path (starting at the member's polygon) as its corridor toward the target.
    static bool InstallCorridor(dtCrowd& crowd, int index, dtNavMeshQuery& query, dtPolyRef targetRef,
                                const float* targetPos, const dtPolyRef* path, int count);

  private:
    dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;
    bool Place(NavMeshAgent& agent, Vector3 position);
    void Unplace(NavMeshAgent& agent);
    bool Plan(NavMeshAgent& agent);
    void RunQueue();
    bool QueuedPathFound(const NavPlanQueue::Request& request, const float* from, const dtPolyRef* path,
                         int count);
    void Dequeue(NavMeshAgent& agent);
    void DropPath(NavMeshAgent& agent);
    void SyncParams(const NavMeshAgent& agent, const dtCrowdAgent& ag, float maxSpeed);
    void FollowObject(NavMeshAgent& agent, dtCrowdAgent& ag);
    static void HoldBody(NavMeshAgent& agent);
    float SteerSpeed(NavMeshAgent& agent, dtCrowdAgent& ag);
    void PlaceObstacle(NavMeshObstacle& obstacle, float dt);
    void Move(float dt);
    bool CreateCrowd();
    int AddToCrowd(const float* pos, const dtCrowdAgentParams& params, const GameObject& owner);
    void RemoveFromCrowd(int& crowdIndex);
    float StraightLength(const NavMeshAgent& agent, const dtCrowdAgent& ag) const;
    float PathLength(const NavMeshAgent& agent) const;
    static float ArrivalDistance(const NavMeshAgent& agent);
    void SetDesiredVelocity(NavMeshAgent& agent, dtCrowdAgent& ag);
    void BuildMeshLines();
    static dtQueryFilter MaskFilter(int areaMask);

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter allAreas_;
    NavMeshBuilder::Stats lastBake_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    NavCrowdSettings settings_;
    NavPlanQueue queue_;
    int immediateLeft_ = 0;  // plans this frame may still make at once
    bool warnedFull_ = false;
    std::uint64_t placeEpoch_ =
        1;  // bumped per bake and when the crowd frees a place: unplaced agents try again
    mutable std::uint64_t lengthMeasurements_ = 0;
    mutable std::vector<NavPathRuler> rulers_;  // one per crowd place, made afresh with each mesh
    std::vector<Vector3> meshEdges_, meshBoundaries_;
};

}  // namespace hc
