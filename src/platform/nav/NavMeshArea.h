#pragma once
// Marks an object's colliders (and those of its children) as walkable ground for the navigation bake.
// Every other enabled, solid, static collider in the scene is baked as an obstacle.
#include "platform/core/Component.h"

namespace hc {

class NavMeshArea : public Component {
  public:
    // Area number, 1 to 16. Area 1 is the ordinary walkable ground; area a answers to bit (a - 1) of an
    // area mask, so mask 1 means "area 1 only".
    int area = 1;
};

}  // namespace hc
