#pragma once
// Turns a city layout into scene objects under the root "Env": the ground (tagged "street"),
// pavements, plazas, the park and the quay promenade and piers (all walkable, navigation area 1), buildings
// (solid, tagged "building"; their looks merged into one mesh per block), the harbour's solid water surface
// ("Water") and the swimming pool volume ("pool"), road markings, street furniture, traffic lights (a lamp
// per lit node, with "RedLight", "YellowLight" and "GreenLight"), gun shop points, health bags, the
// "Waypoints" route and invisible walls at the city's edge. Parked cars and bikes and the posted police stand
// as scene roots of their own (the vehicle components look for their vehicle at the root). "Env" carries
// CityInfo (the layout), CityNavigation (the bake) and TrafficDebugView.
#include <cstdint>
#include <memory>

#include "content/city/CityLayout.h"
#include "platform/core/Template.h"

namespace hc {

class Engine;
class GameObject;

class CityBuilder {
  public:
    static GameObject& Build(Engine& engine, std::shared_ptr<const CityLayout> layout);
    // The city of a seed as a template (the layout is generated once per seed and kept).
    static TemplateRef Template(std::uint64_t seed);
    static std::shared_ptr<const CityLayout> Layout(std::uint64_t seed);
};

}  // namespace hc
