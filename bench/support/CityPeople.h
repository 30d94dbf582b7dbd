#pragma once
// People of the real templates (every spawnable role, in turn) standing at random points of the
// city's navigation mesh on land, facing random ways.
#include <vector>

namespace hc {
class CityLayout;
class Engine;
class GameObject;
}  // namespace hc

namespace hc::bench {

std::vector<GameObject*> PlacePeople(Engine& engine, const CityLayout& city, int count);

}  // namespace hc::bench
