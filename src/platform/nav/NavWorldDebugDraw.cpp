// The navigation world's debug overlay: mesh outlines, agent paths and obstacle rings.
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavWorld.h"

namespace hc {
namespace {

constexpr float kDebugLift = 0.05f;  // lines float this far over the mesh

Vector3 Lifted(const float* p) {
    return {p[0], p[1] + kDebugLift, p[2]};
}

}  // namespace

// Needs a mesh, since mesh_ is dereferenced unchecked. Each edge goes into its list as two
// consecutive points, and CollectDebugDraw copies the lists without walking the mesh again.
void NavWorld::BuildMeshLines() {
    meshEdges_.clear();
    meshBoundaries_.clear();
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // A tile slot that holds no tile has a null header.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // An off-mesh connection is a link between two points, so it has no outline.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            for (int j = 0; j < poly.vertCount; ++j) {
                const float* a = &tile->verts[poly.verts[j] * 3];
                // The modulo closes the outline: with 4 vertices, edge 3 runs from vertex 3 back
                // to vertex 0.
                const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
                const unsigned short nei = poly.neis[j];
                bool inner = false;
                // An edge on a tile border names no neighbour polygon, so only a link on that edge
                // proves a connection; without one it counts as boundary.
                if (nei & DT_EXT_LINK) {
                    for (unsigned k = poly.firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
                        if (tile->links[k].edge == j) inner = true;
                    }
                } else if (nei != 0) {
                    // neis holds the neighbour's index plus one, 0 meaning none. If polygons 2 and
                    // 5 share an edge, polygon 2 sees 6 and draws it, while polygon 5 sees 3 and
                    // skips it.
                    if (nei - 1 < p) continue;  // drawn from the other side
                    inner = true;
                }
                auto& list = inner ? meshEdges_ : meshBoundaries_;
                list.push_back(Lifted(a));
                list.push_back(Lifted(b));
            }
        }
    }
}

void NavWorld::CollectDebugDraw(NavDebugDraw& out) const {
    out.Clear();
    out.polygonEdges = meshEdges_;
    out.boundaryEdges = meshBoundaries_;
    for (const NavMeshAgent* agent : agents_) {
        const std::vector<Vector3> corners = PathCorners(*agent);
        // Starting at 1 pairs each corner with the one before, so a path of fewer than two corners
        // adds nothing.
        for (size_t i = 1; i < corners.size(); ++i) {
            out.agentPaths.push_back(corners[i - 1] + Vector3{0, kDebugLift, 0});
            out.agentPaths.push_back(corners[i] + Vector3{0, kDebugLift, 0});
        }
    }
    constexpr int kSegments = 12;
    for (const NavMeshObstacle* obstacle : obstacles_) {
        // A negative index means the obstacle holds no crowd place to read from.
        if (!crowd_ || obstacle->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(obstacle->crowdIndex_);
        const Vector3 c = Vector3{ag->npos[0], ag->npos[1] + kDebugLift, ag->npos[2]};
        const float r = ag->params.radius;
        for (int i = 0; i < kSegments; ++i) {
            // Each segment spans 30 degrees, and the last ends at a full turn, closing the ring.
            const float a0 = 2.0f * Mathf::kPi * static_cast<float>(i) / kSegments;
            const float a1 = 2.0f * Mathf::kPi * static_cast<float>(i + 1) / kSegments;
            out.obstacles.push_back(c + Vector3{std::cos(a0) * r, 0, std::sin(a0) * r});
            out.obstacles.push_back(c + Vector3{std::cos(a1) * r, 0, std::sin(a1) * r});
        }
    }
}

}  // namespace hc
