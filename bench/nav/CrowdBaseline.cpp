/*
 * Drives a Detour crowd directly on the mesh a navigation service has baked. The constructor
 * builds a query and a crowd over that borrowed mesh; AddAgent snaps both ends of a walk to
 * polygons, adds the member and installs its path, and Update then moves all members. If setup
 * fails there is no crowd: AddAgent returns false and Update does nothing, while the per-member
 * readers need an index below AgentCount.
 */
#include "bench/nav/CrowdBaseline.h"

#include <DetourCommon.h>

#include <vector>

#include "platform/nav/NavWorld.h"
#include "platform/nav/NavigationService.h"

namespace hc {

struct CrowdBaseline::Impl {
    dtCrowd* crowd = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    // Crowd slots in the order of adding; the public index is a position in this list, not the
    // slot itself.
    std::vector<int> agents;

    // The mesh is not freed here because it belongs to the service. Both free functions accept
    // null, which a failed setup leaves behind.
    ~Impl() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
    }
};

CrowdBaseline::CrowdBaseline(NavigationService& service, int capacity) : impl_(std::make_unique<Impl>()) {
    dtNavMesh* mesh = service.World().Mesh();
    if (!mesh) return;
    impl_->query = dtAllocNavMeshQuery();
    impl_->crowd = dtAllocCrowd();
    if (!impl_->query || dtStatusFailed(impl_->query->init(mesh, 4096)) || !impl_->crowd ||
        !impl_->crowd->init(capacity, NavWorld::kCrowdMaxAgentRadius, mesh)) {
        // The other methods test only the crowd pointer, so it must be null after any failure; the
        // query is left to the destructor.
        dtFreeCrowd(impl_->crowd);
        impl_->crowd = nullptr;
        return;
    }
    // Planning uses this filter and the crowd its own filter 0, so both are opened alike: any
    // polygon with at least one flag set passes.
    impl_->filter.setIncludeFlags(0xffff);
    impl_->filter.setExcludeFlags(0);
    impl_->crowd->getEditableFilter(0)->setIncludeFlags(0xffff);
    impl_->crowd->getEditableFilter(0)->setExcludeFlags(0);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
CrowdBaseline::~CrowdBaseline() = default;

bool CrowdBaseline::AddAgent(Vector3 position, Vector3 destination, float speed, float acceleration,
                             float radius, float height) {
    if (!impl_->crowd) return false;
    // Half sizes of the search boxes: 2 units to each side, and 3 up or down for the start but 4
    // for the destination.
    const float placeExtents[3] = {2.0f, 3.0f, 2.0f}, targetExtents[3] = {2.0f, 4.0f, 2.0f};
    const float pos[3] = {position.x, position.y, position.z};
    const float dst[3] = {destination.x, destination.y, destination.z};
    float start[3], end[3];
    dtPolyRef startRef = 0, endRef = 0;
    impl_->query->findNearestPoly(pos, placeExtents, &impl_->filter, &startRef, start);
    impl_->query->findNearestPoly(dst, targetExtents, &impl_->filter, &endRef, end);
    // A search that finds nothing still reports success, so the zero reference is what shows a
    // miss.
    if (!startRef || !endRef) return false;
    const dtCrowdAgentParams params = NavWorld::AgentParams(speed, acceleration, radius, height);
    const int index = impl_->crowd->addAgent(start, &params);
    if (index < 0) return false;
    // Recorded before the path is installed, so a member whose path fails still counts in
    // AgentCount.
    impl_->agents.push_back(index);
    return NavWorld::InstallPath(*impl_->crowd, index, *impl_->query, impl_->filter, endRef, end);
}

void CrowdBaseline::Update(float dt) {
    if (impl_->crowd) impl_->crowd->update(dt, nullptr);
}

int CrowdBaseline::AgentCount() const {
    return static_cast<int>(impl_->agents.size());
}

Vector3 CrowdBaseline::Position(int index) const {
    const dtCrowdAgent* ag = impl_->crowd->getAgent(impl_->agents[static_cast<size_t>(index)]);
    return {ag->npos[0], ag->npos[1], ag->npos[2]};
}

float CrowdBaseline::StraightPathLength(int index) const {
    const dtCrowdAgent* ag = impl_->crowd->getAgent(impl_->agents[static_cast<size_t>(index)]);
    const dtPathCorridor& corridor = ag->corridor;
    float points[NavWorld::kMaxPath * 3];
    int count = 0;
    impl_->query->findStraightPath(ag->npos, corridor.getTarget(), corridor.getPath(),
                                   corridor.getPathCount(), points, nullptr, nullptr, &count,
                                   NavWorld::kMaxPath);
    // Without corners the direct distance to the target stands in for the path length.
    if (count <= 0) return dtVdist(ag->npos, corridor.getTarget());
    float length = dtVdist(ag->npos, points);
    for (int i = 1; i < count; ++i) length += dtVdist(&points[(i - 1) * 3], &points[i * 3]);
    return length;
}

}  // namespace hc
