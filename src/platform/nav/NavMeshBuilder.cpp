/*
 * Turns bake geometry into a tiled Detour navigation mesh. Build sorts the triangles into walkable
 * and not, lays a grid of tiles over the walkable ground and hands each tile the triangles and
 * obstacles that reach it. Worker threads then run Recast on the tiles through TileBaker::Bake,
 * with obstacles entered as solid columns measured by ColumnGrid. The workers share their inputs
 * read-only and write just the job they took, so a single atomic counter is enough to coordinate
 * them. Once they are joined, the calling thread adds the finished tiles to the mesh, which takes
 * over their data.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include <sched.h>

#include "platform/core/Log.h"

namespace hc {
namespace {

// The cores this process may run on (a pinned or container-limited game gets fewer than the
// machine has); more bake workers than that only take turns.
int UsableCores() {
    // The call fails when the kernel's CPU mask does not fit a cpu_set_t. The fallback may report
    // 0 for "unknown", so both paths are raised to at least one.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}


// Recast reports through its context; the bake only needs its return values.
class QuietContext : public rcContext {
  public:
    // False switches off both logging and timers.
    QuietContext() : rcContext(false) {}
};

// Recast objects must go back through their matching rcFree function. Held in a unique_ptr with
// these deleters, they are released on each early return in Bake.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// One tile's input and result. The lists hold triangle numbers and group numbers into the bake
// geometry. `data` stays null when the tile yields no mesh; otherwise it is a Detour allocation
// that Build must pass on to the mesh or free.
struct TileJob {
    int x = 0, z = 0;
    std::vector<int> walkableTriangles;
    std::vector<int> obstacleGroups;
    unsigned char* data = nullptr;
    int dataSize = 0;
    int polygons = 0;
};

// Corners a clip buffer can hold. A triangle clipped to the four sides of a cell has at most 3 + 4
// = 7 distinct corners, but Split can repeat a corner that lies exactly on the cut, so some spare
// room is needed.
constexpr int kMaxClipVerts = 12;

// Bits needed to number v things, rounded up: 1 gives 0, 5 gives 3, 4096 gives 12. The shift
// limits v to 2^31; Build passes at most 4096.
int IntLog2(unsigned v) {
    int bits = 0;
    while ((1u << bits) < v) ++bits;
    return bits;
}

// Lowest and highest surface point of a set of triangles in each cell of a patch of the voxel grid.
struct ColumnGrid {
    // x0 and z0 place the patch within the tile's heightfield, in cells; minX and minZ are the
    // same corner in world units.
    int x0 = 0, z0 = 0, w = 0, h = 0;
    float minX = 0, minZ = 0, cs = 1;
    std::vector<float> low, high;

    // Starts each cell with low above high, which marks it as untouched until a triangle reaches
    // it; AddObstacleColumns relies on that. Must be called before the first Rasterize of each
    // obstacle.
    void Reset(int cellX, int cellZ, int width, int depth, float originX, float originZ, float cellSize) {
        x0 = cellX;
        z0 = cellZ;
        w = width;
        h = depth;
        minX = originX;
        minZ = originZ;
        cs = cellSize;
        low.assign(static_cast<size_t>(w * h), std::numeric_limits<float>::max());
        high.assign(static_cast<size_t>(w * h), -std::numeric_limits<float>::max());
    }

    // Cuts a convex polygon at `at` on `axis`: the part below goes to `below`, the rest to `above`.
    static void Split(const float* in, int n, float* below, int& nBelow, float* above, int& nAbove, float at,
                      int axis) {
        // Signed distance to the cut, positive on the side that goes to `below`.
        float d[kMaxClipVerts];
        for (int i = 0; i < n; ++i) d[i] = at - in[i * 3 + axis];
        nBelow = nAbove = 0;
        for (int i = 0, j = n - 1; i < n; j = i, ++i) {
            const bool a = d[j] >= 0, b = d[i] >= 0;
            // The edge from j to i crosses the cut, so the crossing point joins both parts. From 1
            // to 4 cut at 2, d is 1 and -2, s is 1/3 and the point lands on 2. A corner i lying
            // exactly on the cut is that crossing point already and is not added again.
            if (a != b) {
                const float s = d[j] / (d[j] - d[i]);
                float* lo = &below[nBelow++ * 3];
                float* hi = &above[nAbove++ * 3];
                for (int k = 0; k < 3; ++k)
                    lo[k] = hi[k] = in[j * 3 + k] + (in[i * 3 + k] - in[j * 3 + k]) * s;
                if (d[i] > 0) {
                    rcVcopy(&below[nBelow++ * 3], &in[i * 3]);
                } else if (d[i] < 0) {
                    rcVcopy(&above[nAbove++ * 3], &in[i * 3]);
                }
            } else {
                // No crossing: the corner goes to its own side. One exactly on the cut falls
                // through to the copy below as well, so that both parts stay closed.
                if (d[i] >= 0) {
                    rcVcopy(&below[nBelow++ * 3], &in[i * 3]);
                    if (d[i] != 0) continue;
                }
                rcVcopy(&above[nAbove++ * 3], &in[i * 3]);
            }
        }
    }

    // Clips the triangle into rows along z, then each row into cells along x, and widens the
    // cell's range by the heights of the piece inside it. This is exact where sampling cell
    // centres would miss thin parts. A vertical wall counts too: its pieces still have three or
    // more corners although they cover no ground.
    void Rasterize(const float* v0, const float* v1, const float* v2) {
        float bufA[kMaxClipVerts * 3], bufB[kMaxClipVerts * 3], row[kMaxClipVerts * 3],
            rest[kMaxClipVerts * 3], cell[kMaxClipVerts * 3], spare[kMaxClipVerts * 3];
        float* in = bufA;
        float* out = bufB;
        rcVcopy(&in[0], v0);
        rcVcopy(&in[3], v1);
        rcVcopy(&in[6], v2);
        int n = 3;
        const float maxX = minX + static_cast<float>(w) * cs, maxZ = minZ + static_cast<float>(h) * cs;
        float tmin[3], tmax[3];
        rcVcopy(tmin, v0);
        rcVcopy(tmax, v0);
        rcVmin(tmin, v1);
        rcVmin(tmin, v2);
        rcVmax(tmax, v1);
        rcVmax(tmax, v2);
        // Rejects by footprint alone; height is checked later, when the columns become spans.
        if (tmax[0] < minX || tmin[0] > maxX || tmax[2] < minZ || tmin[2] > maxZ) return;
        // The row loop cuts just at the far edge of a row, so without this cut the part before the
        // patch would be counted into the first row.
        if (tmin[2] < minZ) {  // drop what lies before the first row
            int nOut = 0, nDrop = 0;
            Split(in, n, spare, nDrop, out, nOut, minZ, 2);
            std::swap(in, out);
            n = nOut;
        }
        // Rows the triangle does not reach are skipped: with minZ 0, cells of 0.3 and a lowest z
        // of 0.7, the loop starts at row 2.
        const int zStart = std::max(0, static_cast<int>(std::floor((std::max(tmin[2], minZ) - minZ) / cs)));
        const int zEnd = std::min(h - 1, static_cast<int>(std::floor((tmax[2] - minZ) / cs)));
        for (int z = zStart; z <= zEnd && n >= 3; ++z) {
            int nRow = 0, nRest = 0;
            // Takes this row's strip off and carries the remainder to the next row. Swapping the
            // buffers avoids a copy, and n has to be updated before the `continue` below so that
            // an empty row does not stop the walk.
            Split(in, n, row, nRow, out, nRest, minZ + static_cast<float>(z + 1) * cs, 2);
            std::swap(in, out);
            n = nRest;
            if (nRow < 3) continue;
            float rowMin = row[0], rowMax = row[0];
            for (int i = 1; i < nRow; ++i) {
                rowMin = std::min(rowMin, row[i * 3]);
                rowMax = std::max(rowMax, row[i * 3]);
            }
            // r and other trade places as cells are cut off, and are set afresh for each row
            // because `row` is refilled by the next Split.
            float* r = row;
            float* other = rest;
            // Same trimming as for the first row, here along x.
            if (rowMin < minX) {
                int nKeep = 0, nDrop = 0;
                Split(r, nRow, spare, nDrop, other, nKeep, minX, 0);
                std::swap(r, other);
                nRow = nKeep;
            }
            const int xStart =
                std::max(0, static_cast<int>(std::floor((std::max(rowMin, minX) - minX) / cs)));
            const int xEnd = std::min(w - 1, static_cast<int>(std::floor((rowMax - minX) / cs)));
            for (int x = xStart; x <= xEnd && nRow >= 3; ++x) {
                int nCell = 0, nLeft = 0;
                Split(r, nRow, cell, nCell, other, nLeft, minX + static_cast<float>(x + 1) * cs, 0);
                std::swap(r, other);
                nRow = nLeft;
                if (nCell < 3) continue;
                float lo = cell[1], hi = cell[1];
                for (int i = 1; i < nCell; ++i) {
                    lo = std::min(lo, cell[i * 3 + 1]);
                    hi = std::max(hi, cell[i * 3 + 1]);
                }
                const size_t c = static_cast<size_t>(x + z * w);
                // Ranges gather over the obstacle's triangles, so a closed box ends up with its
                // floor as low and its lid as high.
                low[c] = std::min(low[c], lo);
                high[c] = std::max(high[c], hi);
            }
        }
    }
};

// Runs the Recast steps for single tiles. It borrows the geometry, settings and areas, which must
// outlive it, and Bake changes no member, so several threads may share one baker.
class TileBaker {
  public:
    TileBaker(const NavBakeGeometry& geometry, const NavMeshBakeSettings& settings,
              const std::vector<unsigned char>& areas, const rcConfig& base, const float* origin,
              int maxPolys)
        : geometry_(geometry), settings_(settings), areas_(areas), base_(base), maxPolys_(maxPolys) {
        std::copy(origin, origin + 3, origin_);
    }

    // Returns early, leaving job.data null, when a step fails or nothing walkable remains; Build
    // then simply has no tile there.
    void Bake(TileJob& job) const {
        QuietContext ctx;
        rcConfig cfg = base_;
        // The voxel grid reaches borderSize cells past the tile on each side, because Recast
        // treats the grid's edge as a ledge and erodes from it. With the defaults (160 cells of
        // 0.3, border 5), tile 1 starts 48 - 1.5 = 46.5 from the origin and spans 170 cells, or 51
        // units. The vertical range comes from the base config and is the same for all tiles.
        const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
        cfg.bmin[0] =
            origin_[0] + static_cast<float>(job.x) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
        cfg.bmin[2] =
            origin_[2] + static_cast<float>(job.z) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
        cfg.bmax[0] = cfg.bmin[0] + static_cast<float>(cfg.width) * cfg.cs;
        cfg.bmax[2] = cfg.bmin[2] + static_cast<float>(cfg.height) * cfg.cs;

        std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
        if (!solid ||
            !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
            return;

        // Walkable ground first: an obstacle column merged over it afterwards wins its top surface.
        std::vector<int> tris;
        std::vector<unsigned char> triAreas;
        tris.reserve(job.walkableTriangles.size() * 3);
        // Triangles too steep to walk on are entered as well, with the null area, so they still
        // stand as solid surfaces.
        for (int t : job.walkableTriangles) {
            const int* idx = &geometry_.Indices()[static_cast<size_t>(t) * 3];
            tris.insert(tris.end(), idx, idx + 3);
            triAreas.push_back(areas_[static_cast<size_t>(t)]);
        }
        const int vertexCount = static_cast<int>(geometry_.Vertices().size() / 3);
        if (!tris.empty() && !rcRasterizeTriangles(
                                 &ctx, geometry_.Vertices().data(), vertexCount, tris.data(), triAreas.data(),
                                 static_cast<int>(triAreas.size()), *solid, cfg.walkableClimb))
            return;
        // Shared by the tile's obstacles so that its buffers are reused.
        ColumnGrid grid;
        for (int g : job.obstacleGroups)
            AddObstacleColumns(ctx, cfg, geometry_.Groups()[static_cast<size_t>(g)], *solid, grid);

        // The order matters: the first filter can make spans walkable (low things that can be
        // stepped onto), while the next two take away ledges and places without headroom, and must
        // see what the first one added.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

        std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
            return;
        // The voxel spans are not read again, so their memory goes back before the later steps.
        solid.reset();
        if (chf->spanCount == 0) return;
        // Pulls the walkable area back from walls and drops, so that queries can treat the agent
        // as a point. The monotone partition that follows needs no distance field, which is why
        // none is built.
        if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return;
        // Monotone regions: quick, and they keep areas apart (the packaged layer partition lets one
        // area's id spread into its neighbour's). Street grids come out as clean strips.
        if (!rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
            return;

        std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
        if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
            return;
        if (contours->nconts == 0) return;

        std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh(rcAllocPolyMesh());
        if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return;
        std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
        if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *detail))
            return;
        // Detour refuses a tile without polygons, and its 16-bit vertex indices keep 0xffff out of
        // use.
        if (mesh->npolys == 0 || mesh->nverts >= 0xffff) return;
        // A polygon number past this limit would not fit the bits Build reserves for it in a
        // polygon reference.
        if (mesh->npolys > maxPolys_) {
            Log::Warning("navigation tile ", job.x, ",", job.z, " has too many polygons; left out");
            return;
        }

        // Area a answers to flag bit a - 1, which the area masks of queries select.
        std::vector<unsigned short> flags(static_cast<size_t>(mesh->npolys));
        // Area 3, for example, becomes 1 << 2 = 4. A value outside 1 to 16 gets no flag, so no
        // area mask can select it.
        for (int i = 0; i < mesh->npolys; ++i) {
            const int area = mesh->areas[i];
            flags[static_cast<size_t>(i)] =
                area >= 1 && area <= 16 ? static_cast<unsigned short>(1u << (area - 1)) : 0;
        }

        dtNavMeshCreateParams params{};
        params.verts = mesh->verts;
        params.vertCount = mesh->nverts;
        params.polys = mesh->polys;
        params.polyAreas = mesh->areas;
        params.polyFlags = flags.data();
        params.polyCount = mesh->npolys;
        params.nvp = mesh->nvp;
        params.detailMeshes = detail->meshes;
        params.detailVerts = detail->verts;
        params.detailVertsCount = detail->nverts;
        params.detailTris = detail->tris;
        params.detailTriCount = detail->ntris;
        // Detour wants these three in world units, unlike the cell counts in cfg.
        params.walkableHeight = settings_.agentHeight;
        params.walkableRadius = settings_.agentRadius;
        params.walkableClimb = settings_.agentClimb;
        // Detour's tile y runs along world z.
        params.tileX = job.x;
        params.tileY = job.z;
        params.tileLayer = 0;
        // The mesh's bounds, not cfg's: rcBuildContours has already taken the border off them, and
        // the vertices count from there.
        rcVcopy(params.bmin, mesh->bmin);
        rcVcopy(params.bmax, mesh->bmax);
        params.cs = cfg.cs;
        params.ch = cfg.ch;
        params.buildBvTree = true;
        if (dtCreateNavMeshData(&params, &job.data, &job.dataSize)) job.polygons = mesh->npolys;
    }

  private:
    // Fills each column an obstacle covers from its lowest to its highest surface, so that neither
    // its inside nor its top can become walkable.
    void AddObstacleColumns(rcContext& ctx, const rcConfig& cfg, const NavBakeGeometry::Group& group,
                            rcHeightfield& solid, ColumnGrid& grid) const {
        if (group.max.y < cfg.bmin[1] || group.min.y > cfg.bmax[1]) return;
        // The cells under the group's bounding box. The lower index is clamped just from below and
        // the upper just from above, so a group beside the tile gives x0 > x1 or z0 > z1 and is
        // dropped. From bmin 46.5 with cells of 0.3, a box from 48.1 to 49 covers cells 5 to 8.
        const int x0 = std::max(0, static_cast<int>(std::floor((group.min.x - cfg.bmin[0]) / cfg.cs)));
        const int z0 = std::max(0, static_cast<int>(std::floor((group.min.z - cfg.bmin[2]) / cfg.cs)));
        const int x1 =
            std::min(cfg.width - 1, static_cast<int>(std::floor((group.max.x - cfg.bmin[0]) / cfg.cs)));
        const int z1 =
            std::min(cfg.height - 1, static_cast<int>(std::floor((group.max.z - cfg.bmin[2]) / cfg.cs)));
        if (x0 > x1 || z0 > z1) return;
        grid.Reset(x0, z0, x1 - x0 + 1, z1 - z0 + 1, cfg.bmin[0] + static_cast<float>(x0) * cfg.cs,
                   cfg.bmin[2] + static_cast<float>(z0) * cfg.cs, cfg.cs);
        const float* verts = geometry_.Vertices().data();
        const int* idx = geometry_.Indices().data();
        for (int t = group.firstTriangle; t < group.firstTriangle + group.triangleCount; ++t) {
            const int* tri = idx + static_cast<size_t>(t) * 3;
            grid.Rasterize(verts + tri[0] * 3, verts + tri[1] * 3, verts + tri[2] * 3);
        }
        const float ich = 1.0f / cfg.ch;
        for (int z = 0; z < grid.h; ++z) {
            for (int x = 0; x < grid.w; ++x) {
                const size_t c = static_cast<size_t>(x + z * grid.w);
                // No triangle touched this cell; the bounding box covers more than the shape does.
                if (grid.low[c] > grid.high[c]) continue;
                const float lo = grid.low[c] - cfg.bmin[1], hi = grid.high[c] - cfg.bmin[1];
                if (hi < 0 || lo > cfg.bmax[1] - cfg.bmin[1]) continue;
                // Rounds outward to whole voxels: 1.02 to 1.35 above the floor becomes 10 to 14 at
                // a height of 0.1. A flat obstacle still gets one voxel, and holding smin below
                // the maximum keeps the bounds of the second clamp in order.
                const int smin =
                    std::clamp(static_cast<int>(std::floor(lo * ich)), 0, RC_SPAN_MAX_HEIGHT - 1);
                const int smax =
                    std::clamp(static_cast<int>(std::ceil(hi * ich)), smin + 1, RC_SPAN_MAX_HEIGHT);
                // Where this span merges with the ground and the tops differ by at most
                // walkableClimb voxels, Recast keeps the walkable area; a taller obstacle takes it
                // away. With the defaults, a kerb of up to 4 voxels can thus still be walked over.
                rcAddSpan(&ctx, solid, grid.x0 + x, grid.z0 + z, static_cast<unsigned short>(smin),
                          static_cast<unsigned short>(smax), RC_NULL_AREA, cfg.walkableClimb);
            }
        }
    }

    const NavBakeGeometry& geometry_;
    const NavMeshBakeSettings& settings_;
    const std::vector<unsigned char>& areas_;
    rcConfig base_;
    // World corner of tile 0, without its border.
    float origin_[3];
    int maxPolys_;
};

}  // namespace

// Blocks until the bake is done. The stats are reset first, so a return for lack of walkable
// ground leaves them at zero.
dtNavMesh* NavMeshBuilder::Build(const NavBakeGeometry& geometry, const NavMeshBakeSettings& settings,
                                 Stats& stats) {
    const auto started = std::chrono::steady_clock::now();
    stats = {};
    // The lower limits keep the divisions by cell size below away from zero and negative values.
    const float cs = std::max(settings.cellSize, 0.01f);
    const float ch = std::max(settings.cellHeight, 0.01f);
    const float cosSlope = std::cos(std::clamp(settings.agentSlope, 0.0f, 89.9f) * 3.14159265f / 180.0f);

    // Area of every triangle: the group's area where the surface is flat enough, else none.
    const auto& verts = geometry.Vertices();
    const auto& indices = geometry.Indices();
    std::vector<unsigned char> areas(static_cast<size_t>(geometry.TriangleCount()), RC_NULL_AREA);
    // Undersides of one-sided ground only cost time: the ground is walked on from above.
    std::vector<char> underside(static_cast<size_t>(geometry.TriangleCount()), 0);
    bool anyWalkable = false;
    // wmin and wmax enclose walkable triangles alone, since tiles are laid over them. ymax also
    // counts obstacles, so the voxel grid is tall enough for those standing on the ground.
    float wmin[3] = {0, 0, 0}, wmax[3] = {0, 0, 0}, ymax = 0;
    bool haveY = false;
    for (const auto& group : geometry.Groups()) {
        if (group.triangleCount == 0) continue;
        // Seeded from the first group rather than from 0, which would be too high for a scene
        // lying wholly below zero.
        if (!haveY) {
            ymax = group.max.y;
            haveY = true;
        }
        ymax = std::max(ymax, group.max.y);
        if (group.area <= 0) continue;
        for (int t = group.firstTriangle; t < group.firstTriangle + group.triangleCount; ++t) {
            const float* a = &verts[static_cast<size_t>(indices[static_cast<size_t>(t) * 3]) * 3];
            const float* b = &verts[static_cast<size_t>(indices[static_cast<size_t>(t) * 3 + 1]) * 3];
            const float* c = &verts[static_cast<size_t>(indices[static_cast<size_t>(t) * 3 + 2]) * 3];
            float e0[3], e1[3], n[3];
            rcVsub(e0, b, a);
            rcVsub(e1, c, a);
            rcVcross(n, e0, e1);
            const float len = std::sqrt(rcVdot(n, n));
            if (len <= 0) continue;
            // The y part of the unit normal is the cosine of the slope. At a limit of 45 degrees
            // (0.707), 0.8 is flat enough at about 37 degrees and 0.6 is too steep at about 53.
            const float up = n[1] / len;
            // The small margin keeps vertical walls, whose value may round to just under zero,
            // among the solid triangles.
            if (!group.doubleSided && up < -0.01f) underside[static_cast<size_t>(t)] = 1;
            if ((group.doubleSided ? std::abs(up) : up) < cosSlope) continue;
            areas[static_cast<size_t>(t)] = static_cast<unsigned char>(std::clamp(group.area, 1, 16));
            for (const float* v : {a, b, c}) {
                if (!anyWalkable) {
                    rcVcopy(wmin, v);
                    rcVcopy(wmax, v);
                    anyWalkable = true;
                }
                rcVmin(wmin, v);
                rcVmax(wmax, v);
            }
        }
    }
    if (!anyWalkable) return nullptr;

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = settings.agentSlope;
    // Height and radius round up and climb rounds down, so clearance is not lost to the grid. The
    // defaults give 18 voxels of height, 4 of climb and a radius of 2 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells: 2 square units at a cell size of 0.3 are 22 cells.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cs * cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cs * cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cs * 6.0f;
    cfg.detailSampleMaxError = ch;
    // Must exceed the erosion radius, or erosion from the grid's edge would eat into the tile
    // itself.
    cfg.borderSize = cfg.walkableRadius + 3;

    // Tiles over the walkable ground; few enough that polygon references keep room for the polygons.
    int tileCells = std::max(16, static_cast<int>(settings.tileSize / cs));
    int tilesX = 0, tilesZ = 0;
    // Doubles the tile edge until at most 4096 tiles remain. Ground of 4000 by 4000 needs 84 x 84
    // = 7056 tiles of 48 units, so it gets 42 x 42 = 1764 tiles of 96.
    for (;;) {
        const float tileWorld = static_cast<float>(tileCells) * cs;
        tilesX = std::max(1, static_cast<int>(std::ceil((wmax[0] - wmin[0]) / tileWorld)));
        tilesZ = std::max(1, static_cast<int>(std::ceil((wmax[2] - wmin[2]) / tileWorld)));
        if (tilesX * tilesZ <= 4096) break;
        tileCells *= 2;
    }
    cfg.tileSize = tileCells;
    cfg.width = cfg.height = tileCells + cfg.borderSize * 2;
    // The lowest walkable surface lands just on a voxel top, so agents stand on it, not a cell above.
    const float origin[3] = {wmin[0], wmin[1] - ch * 0.999f, wmin[2]};
    cfg.bmin[1] = origin[1];
    // Leaves room for an agent to stand on the highest surface.
    cfg.bmax[1] = std::max(ymax, wmax[1]) + settings.agentHeight + ch;

    // Tile and polygon numbers share 22 bits of Detour's 32-bit reference, as dtNavMesh::init
    // insists on at least 10 for the salt. 1764 tiles take 11 bits and leave 11, or 2048 polygons
    // per tile; at 4096 tiles it is 1024.
    const int tileBits = IntLog2(static_cast<unsigned>(tilesX * tilesZ));
    const int polyBits = std::min(16, 22 - tileBits);
    const int maxPolys = 1 << polyBits;

    // Which triangles and obstacles reach into each tile (its border included).
    const float tileWorld = static_cast<float>(tileCells) * cs;
    const float border = static_cast<float>(cfg.borderSize) * cs;
    std::vector<TileJob> jobs(static_cast<size_t>(tilesX * tilesZ));
    for (int z = 0; z < tilesZ; ++z) {
        for (int x = 0; x < tilesX; ++x) {
            jobs[static_cast<size_t>(x + z * tilesX)].x = x;
            jobs[static_cast<size_t>(x + z * tilesX)].z = z;
        }
    }
    // Widened by the border, so geometry near an edge also reaches the neighbour. With tiles of 48
    // and a border of 1.5, a span from 49 to 50 goes to tiles 0 and 1. Outside the grid, first
    // ends up above last and the loops do nothing.
    auto tileRange = [&](float lo, float hi, float orig, int count, int& first, int& last) {
        first = std::max(0, static_cast<int>(std::floor((lo - border - orig) / tileWorld)));
        last = std::min(count - 1, static_cast<int>(std::floor((hi + border - orig) / tileWorld)));
    };
    for (size_t gi = 0; gi < geometry.Groups().size(); ++gi) {
        const auto& group = geometry.Groups()[gi];
        if (group.triangleCount == 0) continue;
        // Obstacles are assigned whole, by their bounding box, because their columns need the
        // complete surface; ground is assigned triangle by triangle.
        if (group.area <= 0) {
            int x0, x1, z0, z1;
            tileRange(group.min.x, group.max.x, origin[0], tilesX, x0, x1);
            tileRange(group.min.z, group.max.z, origin[2], tilesZ, z0, z1);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x)
                    jobs[static_cast<size_t>(x + z * tilesX)].obstacleGroups.push_back(static_cast<int>(gi));
            continue;
        }
        for (int t = group.firstTriangle; t < group.firstTriangle + group.triangleCount; ++t) {
            if (underside[static_cast<size_t>(t)]) continue;
            float tmin[3], tmax[3];
            const float* a = &verts[static_cast<size_t>(indices[static_cast<size_t>(t) * 3]) * 3];
            rcVcopy(tmin, a);
            rcVcopy(tmax, a);
            for (int k = 1; k < 3; ++k) {
                const float* v = &verts[static_cast<size_t>(indices[static_cast<size_t>(t) * 3 + k]) * 3];
                rcVmin(tmin, v);
                rcVmax(tmax, v);
            }
            int x0, x1, z0, z1;
            tileRange(tmin[0], tmax[0], origin[0], tilesX, x0, x1);
            tileRange(tmin[2], tmax[2], origin[2], tilesZ, z0, z1);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x)
                    jobs[static_cast<size_t>(x + z * tilesX)].walkableTriangles.push_back(t);
        }
    }

    TileBaker baker(geometry, settings, areas, cfg, origin, maxPolys);
    // Fetching and raising the counter in one step gives each job to exactly one worker, and busy
    // tiles do not hold up the others.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            // Without ground there is nothing to walk on, so a tile with obstacles alone is
            // skipped.
            if (!jobs[i].walkableTriangles.empty()) baker.Bake(jobs[i]);
        }
    };
    int threads = settings.threads > 0 ? settings.threads : UsableCores();
    threads = std::clamp(threads, 1, static_cast<int>(jobs.size()));
    {
        // The calling thread works too, hence one thread fewer in the pool. The joins must come
        // before the jobs' results are read below.
        std::vector<std::thread> pool;
        for (int i = 1; i < threads; ++i) pool.emplace_back(work);
        work();
        for (auto& t : pool) t.join();
    }

    dtNavMesh* navMesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    // Origin and tile size must match those used in Bake, since Detour works out a position's tile
    // from them.
    rcVcopy(params.orig, origin);
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = tilesX * tilesZ;
    params.maxPolys = maxPolys;
    bool ok = navMesh && dtStatusSucceed(navMesh->init(&params));
    // Runs even when init failed, so that the tiles' data is released. addTile links a tile to its
    // neighbours and changes the mesh, so this stays on one thread.
    for (auto& job : jobs) {
        if (!job.data) continue;
        // With DT_TILE_FREE_DATA the mesh owns the data once the tile is added; if adding fails,
        // it is still ours to free.
        if (ok && dtStatusSucceed(navMesh->addTile(job.data, job.dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
            ++stats.tiles;
            stats.polygons += job.polygons;
        } else {
            dtFree(job.data);
        }
        job.data = nullptr;
    }
    stats.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // A mesh without tiles is reported as null, like ground that cannot be walked. dtFreeNavMesh
    // accepts null, which covers a failed allocation.
    if (!ok || stats.tiles == 0) {
        dtFreeNavMesh(navMesh);
        return nullptr;
    }
    return navMesh;
}

}  // namespace hc
