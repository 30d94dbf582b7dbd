/*
 * Passes navigation calls on to the single NavWorld it owns, which holds the mesh, the crowd and
 * their figures. Its own part is choosing what to bake: the geometry sources fill one shared
 * geometry, which then takes the same route as geometry handed in by a caller.
 */
#include "platform/nav/NavigationService.h"

#include "platform/core/Engine.h"
#include "platform/nav/ColliderGeometrySource.h"
#include "platform/nav/NavWorld.h"

namespace hc {

NavigationService::NavigationService() : world_(std::make_unique<NavWorld>()) {
    sources_.push_back(std::make_unique<ColliderGeometrySource>());
}

// Defined here because destroying the unique_ptr needs the complete NavWorld, which the header
// only forward-declares.
NavigationService::~NavigationService() = default;

bool NavigationService::Bake() {
    NavBakeGeometry geometry;
    // With no current engine the sources are skipped and the bake still runs, on empty geometry.
    if (Engine* engine = Engine::CurrentOrNull()) {
        for (auto& source : sources_) source->Collect(*engine, geometry);
    }
    return Bake(geometry);
}

bool NavigationService::Bake(const NavBakeGeometry& geometry) {
    // Both settings are handed over at each bake, so editing them does not alter a mesh already
    // built.
    return world_->Bake(geometry, bakeSettings, crowdSettings);
}

void NavigationService::ClearNavMesh() {
    world_->Clear();
}

bool NavigationService::HasNavMesh() const {
    return world_->HasMesh();
}

int NavigationService::TileCount() const {
    return world_->LastBake().tiles;
}

int NavigationService::PolygonCount() const {
    return world_->LastBake().polygons;
}

double NavigationService::LastBakeMilliseconds() const {
    return world_->LastBake().milliseconds;
}

void NavigationService::AddGeometrySource(std::unique_ptr<NavGeometrySource> source) {
    // Dropping null here lets Bake call each source unchecked.
    if (source) sources_.push_back(std::move(source));
}

void NavigationService::ClearGeometrySources() {
    // This removes the default collider source too, so Bake() collects nothing until another
    // source is added; baking from given geometry is unaffected.
    sources_.clear();
}

bool NavigationService::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance,
                                       int areaMask) const {
    return world_->Sample(source, hit, maxDistance, areaMask);
}

bool NavigationService::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const {
    return world_->CalculatePath(source, target, areaMask, path);
}

void NavigationService::Step(float deltaTime) {
    world_->Step(deltaTime);
}

int NavigationService::AgentCount() const {
    return world_->AgentCount();
}

int NavigationService::ObstacleCount() const {
    return world_->ObstacleCount();
}

int NavigationService::CrowdCapacity() const {
    return world_->Capacity();
}

int NavigationService::QueuedPathCount() const {
    return world_->QueuedPaths();
}

std::uint64_t NavigationService::PathLengthMeasurements() const {
    return world_->PathLengthMeasurements();
}

void NavigationService::CollectDebugDraw(NavDebugDraw& out) const {
    world_->CollectDebugDraw(out);
}

}  // namespace hc
