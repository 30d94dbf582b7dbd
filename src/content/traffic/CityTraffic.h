#pragma once
// Turns the city's traffic network into the traffic components once the city is in the scene:
// one object per path ("PathEast_3_2", its nodes "1", "2", ... as children, each with a small
// trigger on the traffic-node layer so the population creator finds them), one per junction with
// its ways and light phases, and a lamp component on each traffic light of the city.
#include "platform/core/Component.h"

namespace hc {

class CityInfo;
class GameObject;
class Engine;

class CityTraffic : public Component {
  public:
    // Layer of the node triggers: nothing collides with it and the sensor rays skip it.
    static constexpr int kNodeLayer = 13;
    static constexpr int kNodeMask = 1 << kNodeLayer;

    void Update() override;
    // Builds the components for the city `info` describes; returns the network's root object.
    static GameObject& Build(Engine& engine, const CityInfo& info);
    // The layer's name and its empty row of the collision matrix.
    static void InstallLayer();
};

// Places the traffic builder in a gameplay scene and points the rig's population creator at the
// traffic nodes.
void AddCityTraffic(Engine& engine, GameObject& rig);

}  // namespace hc
