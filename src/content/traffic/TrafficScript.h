#pragma once
// What scripted runs see of the traffic: probe values of vehicles (the driver's state), junctions
// (each way's light and the phases) and the population creator (the car it made last and whether
// the camera sees it), and a road barrier scripts can put in a car's way.
#include <string_view>

#include "platform/core/Template.h"

namespace hc {

class GameObject;
struct ProbeReport;

class TrafficScript {
  public:
    // "TrafficBarrier": a wide concrete block across a lane; "TrafficCar", "TrafficCar Parked",
    // either with " hp=N": a car of the traffic (driven, or parked with its engine off) with N hit
    // points; "TrafficLaneCar": a car of the traffic on the lane of the nearest node, with its route;
    // null for other names.
    static TemplateRef Named(std::string_view name);
    static void Describe(GameObject& object, ProbeReport& report);
};

}  // namespace hc
