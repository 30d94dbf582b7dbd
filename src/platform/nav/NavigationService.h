#pragma once
// The navigation service: bakes the scene's navigation mesh when a scene has loaded, answers mesh
// queries and steps the crowd of agents once per frame with the scaled frame time (in the animation
// step, after per-frame callbacks and timed sequences have set destinations and before the late
// callbacks, so cameras see where agents ended up). Time scale 0 stands every agent still.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/math/Types.h"
#include "platform/nav/NavBakeGeometry.h"
#include "platform/nav/NavCrowdSettings.h"
#include "platform/nav/NavDebugDraw.h"
#include "platform/nav/NavGeometrySource.h"
#include "platform/nav/NavMeshBakeSettings.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"

namespace hc {

class NavWorld;

class NavigationService : public EngineService {
  public:
    // Bakes from the scene's colliders (ColliderGeometrySource); the sources can be replaced.
    NavigationService();
    ~NavigationService() override;

    // Used by the next bake.
    NavMeshBakeSettings bakeSettings;
    NavCrowdSettings crowdSettings;

    // The old scene's mesh goes with it, the new scene's is baked once it is built; agents move
    // with the animation.
    void RegisterPhases(FramePhases& phases) override {
        phases.Add(FramePhase::SceneLoad, phase_order::kNavMeshClear,
                   [this](const TimeState&) { ClearNavMesh(); });
        phases.Add(FramePhase::SceneLoad, phase_order::kNavMeshBake, [this](const TimeState&) { Bake(); });
        phases.Add(FramePhase::Animation, phase_order::kNavigationAgents,
                   [this](const TimeState& time) { Step(time.deltaTime); });
    }

    // Bakes from the geometry sources over the running engine's active objects, or from given
    // geometry. Agents already enabled are placed on the new mesh and plan their held destinations.
    // False (and no mesh) when nothing is walkable.
    bool Bake();
    bool Bake(const NavBakeGeometry& geometry);
    void ClearNavMesh();
    bool HasNavMesh() const;
    // Figures of the last bake.
    int TileCount() const;
    int PolygonCount() const;
    double LastBakeMilliseconds() const;

    void AddGeometrySource(std::unique_ptr<NavGeometrySource> source);
    void ClearGeometrySources();

    bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const;
    bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const;

    // One crowd step of `deltaTime` seconds (what the frame's animation step runs): the path queue's
    // searches of the frame, then the crowd's moves.
    void Step(float deltaTime);
    int AgentCount() const;
    int ObstacleCount() const;
    // Room in the crowd of the current mesh (agents and obstacles together); 0 without a mesh.
    int CrowdCapacity() const;
    // Agents waiting in the path queue.
    int QueuedPathCount() const;
    // Remaining distances measured along a path so far; reads answered from an agent's cache are not
    // counted.
    std::uint64_t PathLengthMeasurements() const;

    // Polygon outlines, agent paths and obstacle rings for a debug overlay.
    void CollectDebugDraw(NavDebugDraw& out) const;

    NavWorld& World() { return *world_; }

  private:
    std::unique_ptr<NavWorld> world_;
    std::vector<std::unique_ptr<NavGeometrySource>> sources_;
};

}  // namespace hc
