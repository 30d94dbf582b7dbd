#pragma once
// The park's swimming pool, sunk into the lawn. Its "pool" volume is the water itself (floor to
// surface, with the Pool component for vehicles), and what is drawn hangs below that volume in its
// own frame: the water, the tiled basin and the coping. The ground and the lawn around it are cut
// with Around(), so the basin is a real hole with a floor a swimmer lands on.
#include <vector>

#include "content/city/CityLayout.h"

namespace hc {

class Engine;
class GameObject;
class Transform;

class CityPool {
  public:
    // The parts of `box` outside the footprint of `hole` on the ground plane (both unturned); the
    // whole box when they do not overlap.
    static std::vector<CityLayout::Box> Around(const CityLayout::Box& box, const CityLayout::Box& hole);
    static GameObject& Build(Engine& engine, Transform* parent, const CityLayout& city);
};

}  // namespace hc
