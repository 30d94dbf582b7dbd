#pragma once
// Bakes the navigation mesh once the city stands. The city is placed at the start of play, after
// the scene's own bake ran on a scene without it, so it bakes again with settings that suit a city
// of this size (a coarser voxel than the default keeps the bake well under a second).
#include "platform/core/Component.h"

namespace hc {

class CityNavigation : public Component {
  public:
    float cellSize = 0.5f;
    float cellHeight = 0.2f;  // the kerbs (0.15) stay steps an agent walks up
    float tileSize = 48;
    bool baked = false;
    double bakeMilliseconds = 0;
    int polygons = 0;

    void Start() override;
};

}  // namespace hc
