/*
 * Measures the string-pulled length of a corridor while reusing what earlier calls worked out.
 * Measure has Refresh bring the kept polygons and portals in line with the given path, then pulls
 * the string with Funnel, which can stop at the first corner when the kept tail still fits. Reuse
 * is matched from the back end of the path, so it pays off while the same corridor and target are
 * asked about again.
 */
#include "platform/nav/NavPathRuler.h"

#include <DetourCommon.h>

#include <algorithm>

namespace hc {
namespace {

// Compares exactly, without a tolerance, so a kept length is not reused for a point that moved
// even slightly.
bool RulerSamePoint(const float* a, const float* b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// The two ends of the edge `from` crosses into `to`, narrowed to the part the link covers where the
// edge lies on a tile border: the points the query's straight path pulls its string around.
bool RulerPortal(const dtNavMesh& mesh, dtPolyRef from, dtPolyRef to, float* left, float* right) {
    const dtMeshTile* fromTile = nullptr;
    const dtPoly* fromPoly = nullptr;
    const dtMeshTile* toTile = nullptr;
    const dtPoly* toPoly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(from, &fromTile, &fromPoly)) ||
        dtStatusFailed(mesh.getTileAndPolyByRef(to, &toTile, &toPoly)))
        return false;
    const dtLink* link = nullptr;
    for (unsigned int i = fromPoly->firstLink; i != DT_NULL_LINK; i = fromTile->links[i].next) {
        if (fromTile->links[i].ref == to) {
            link = &fromTile->links[i];
            break;
        }
    }
    if (!link) return false;
    // An off-mesh connection is crossed at its end point.
    if (fromPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
        const float* v = &fromTile->verts[fromPoly->verts[link->edge] * 3];
        dtVcopy(left, v);
        dtVcopy(right, v);
        return true;
    }
    if (toPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
        // The link back from the connection tells which of its ends touches `from`; the portal
        // shrinks to that point.
        for (unsigned int i = toPoly->firstLink; i != DT_NULL_LINK; i = toTile->links[i].next) {
            if (toTile->links[i].ref != from) continue;
            const float* v = &toTile->verts[toPoly->verts[toTile->links[i].edge] * 3];
            dtVcopy(left, v);
            dtVcopy(right, v);
            return true;
        }
        return false;
    }
    const float* v0 = &fromTile->verts[fromPoly->verts[link->edge] * 3];
    const float* v1 = &fromTile->verts[fromPoly->verts[(link->edge + 1) % fromPoly->vertCount] * 3];
    dtVcopy(left, v0);
    dtVcopy(right, v1);
    // bmin and bmax run from 0 to 255 along the edge: 51 and 204 narrow the portal to the stretch
    // from 0.2 to 0.8. Side 0xff marks a link inside the tile, where the whole edge is open.
    if (link->side != 0xff && (link->bmin != 0 || link->bmax != 255)) {
        const float s = 1.0f / 255.0f;
        dtVlerp(left, v0, v1, link->bmin * s);
        dtVlerp(right, v0, v1, link->bmax * s);
    }
    return true;
}

}  // namespace

bool NavPathRuler::Refresh(const dtNavMeshQuery& query, const float* target, const dtPolyRef* path,
                           int count) {
    const int kept = static_cast<int>(polys_.size());
    const bool sameEnd = valid_ && kept > 0 && RulerSamePoint(target, target_);
    // Mostly the agent walked on and the corridor only lost polygons at its front.
    if (sameEnd && count <= kept && std::equal(path, path + count, polys_.end() - count)) {
        // With 8 kept polygons and a path equal to their last 5, the offset becomes 3 and no
        // portal is rebuilt.
        offset_ = kept - count;
        return true;
    }
    // Kept polygons 1 2 3 4 and a new path 9 3 4 share two at the back: portal 0 is built, portal
    // 1 is copied from kept portal 2.
    int common = 0;
    if (sameEnd) {
        const int most = std::min(count, kept);
        while (common < most && path[count - 1 - common] == polys_[static_cast<size_t>(kept - 1 - common)])
            ++common;
    }
    // Rebuilt from the first changed polygon back to the front; the portals behind it are kept.
    const dtNavMesh* mesh = query.getAttachedNavMesh();
    // Stays false on the early returns below, so after a failed rebuild the next call reuses
    // nothing.
    valid_ = false;
    if (!mesh) return false;
    if (common == 0) {
        tail_.valid = false;
        if (dtStatusFailed(query.closestPointOnPolyBoundary(path[count - 1], target, end_))) return false;
        dtVcopy(target_, target);
    } else if (tail_.polysAfter > common) {
        // The kept length crosses the last polysAfter polygons, so with 3 of them and only 2
        // unchanged it no longer holds.
        tail_.valid = false;
    }
    scratch_.resize(static_cast<size_t>(std::max(count - 1, 0)) * 6);
    const int fresh = count - common;  // portals after the first `fresh` polygons are kept
    for (int i = 0; i + 1 < count; ++i) {
        float* portal = &scratch_[static_cast<size_t>(i) * 6];
        if (i >= fresh) {
            std::copy_n(&portals_[static_cast<size_t>(i + kept - count) * 6], 6, portal);
        } else if (!RulerPortal(*mesh, path[i], path[i + 1], portal, portal + 3)) {
            return false;
        }
    }
    // Filled aside because portals_ was still being read; swapping also keeps both buffers' memory
    // for later calls.
    portals_.swap(scratch_);
    polys_.assign(path, path + count);
    offset_ = 0;
    valid_ = true;
    return true;
}

bool NavPathRuler::Measure(const dtNavMeshQuery& query, const float* from, const float* target,
                           const dtPolyRef* path, int count, float& length) {
    if (count <= 0 || !Refresh(query, target, path, count)) return false;
    float start[3];
    if (dtStatusFailed(query.closestPointOnPolyBoundary(path[0], from, start))) return false;
    // The string starts at the point clamped to the first polygon, so the gap from `from` to it is
    // added.
    length = dtVdist(from, start) + Funnel(start, count);
    return true;
}

// The query's straight-path funnel, keeping only the points' positions; its first corner is where the
// kept length of the rest is looked up (or measured and kept).
float NavPathRuler::Funnel(const float* start, int count) {
    float apex[3], left[3], right[3], last[3];
    dtVcopy(apex, start);
    dtVcopy(left, start);
    dtVcopy(right, start);
    dtVcopy(last, start);
    int apexIndex = 0, leftIndex = 0, rightIndex = 0;
    float length = 0, head = 0;
    bool anchored = false;
    Tail tail;
    for (int i = 0; i < count; ++i) {
        const float* l = end_;
        const float* r = end_;
        if (i + 1 < count) {
            l = &portals_[static_cast<size_t>(offset_ + i) * 6];
            r = l + 3;
            // Starting on the first portal: it does not narrow anything.
            float t;
            if (i == 0 && dtDistancePtSegSqr2D(apex, l, r, t) < dtSqr(0.001f)) continue;
        }
        bool corner = false;
        if (dtTriArea2D(apex, right, r) <= 0.0f) {
            if (dtVequal(apex, right) || dtTriArea2D(apex, left, r) > 0.0f) {
                dtVcopy(right, r);
                rightIndex = i;
            } else {
                // The right side has crossed over the left one, so the string bends around the
                // left point, which becomes the new apex.
                dtVcopy(apex, left);
                apexIndex = leftIndex;
                corner = true;
            }
        }
        if (!corner && dtTriArea2D(apex, left, l) >= 0.0f) {
            if (dtVequal(apex, left) || dtTriArea2D(apex, right, l) < 0.0f) {
                dtVcopy(left, l);
                leftIndex = i;
            } else {
                dtVcopy(apex, right);
                apexIndex = rightIndex;
                corner = true;
            }
        }
        if (!corner) continue;
        length += dtVdist(last, apex);
        dtVcopy(last, apex);
        dtVcopy(left, apex);
        dtVcopy(right, apex);
        leftIndex = rightIndex = apexIndex;
        // Scans again from the portal after the corner, since the portals passed meanwhile were
        // judged from the old apex.
        i = apexIndex;
        if (anchored) continue;
        anchored = true;
        // Counted from the back, so it stays comparable when the front loses polygons: a corner on
        // portal 3 of a 10-polygon path has 6 after it.
        tail.polysAfter = count - apexIndex - 1;
        dtVcopy(tail.corner, apex);
        if (tail_.valid && tail_.polysAfter == tail.polysAfter && RulerSamePoint(tail_.corner, apex))
            return length + tail_.length;
        head = length;
    }
    length += dtVdist(last, end_);
    // Without a corner the kept tail stays as it is and may serve again.
    if (anchored) {
        tail.valid = true;
        tail.length = length - head;
        tail_ = tail;
    }
    return length;
}

}  // namespace hc
