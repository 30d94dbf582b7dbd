#pragma once
// Measures the rest of a crowd member's path cheaply enough to read every frame for every walker.
//
// The length is that of the query's straight path (the string-pulled path from the agent through its
// corridor to the target), worked out by the same funnel over the same portal points, so it matches a
// full straight-path measurement up to float rounding. What makes it cheap: the corridor's portal
// points are kept (a corridor mostly loses polygons at its front as the agent walks, and the ones
// behind keep their portals), and the funnel runs from the agent only to the first corner: the path
// from a corner on does not depend on where the agent stands, so its length is kept until the
// polygons past that corner or the target change.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

namespace hc {

class NavPathRuler {
  public:
    // The length from `from` along the `count` polygons of `path` to `target`; false when the polygons
    // do not join up (the caller then measures with the query's own straight path).
    bool Measure(const dtNavMeshQuery& query, const float* from, const float* target, const dtPolyRef* path,
                 int count, float& length);

  private:
    struct Tail {
        bool valid = false;
        int polysAfter = 0;  // polygons of the path beyond the corner's portal
        float corner[3] = {0, 0, 0};
        float length = 0;
    };

    bool Refresh(const dtNavMeshQuery& query, const float* target, const dtPolyRef* path, int count);
    // Length of the string pulled from `start` through the last `count` kept polygons.
    float Funnel(const float* start, int count);

    std::vector<dtPolyRef> polys_;
    std::vector<float> portals_;  // left and right point of the portal after each polygon, 6 floats each
    std::vector<float> scratch_;
    float target_[3] = {0, 0, 0};
    float end_[3] = {0, 0, 0};
    int offset_ = 0;  // the corridor is the kept polygons from here on
    bool valid_ = false;
    Tail tail_;
};

}  // namespace hc
