#pragma once
// How big the crowd is and how much path searching a frame may do, set on the navigation service
// before a bake (the crowd is made by the bake, once, at this size).

namespace hc {

struct NavCrowdSettings {
    // Members of the crowd, agents and obstacles together. The crowd never grows: an agent or obstacle
    // that finds it full stays off the mesh (one warning per bake) until a place frees up.
    int capacity = 2048;
    // Destinations set in one frame that are planned at once; later ones in the same frame wait in the
    // path queue.
    int immediatePathsPerFrame = 16;
    // Search iterations (polygons expanded) the path queue may spend per frame, oldest request first.
    int queuedSearchIterationsPerFrame = 2048;
};

}  // namespace hc
