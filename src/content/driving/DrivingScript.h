#pragma once
// What a script may do with vehicles: spawn the city's car and bike models by name (the model's
// name: parked, engine off; with " Driven" after it: with its computer driver or rider), and read a
// probed vehicle's status, speed (units/s), gear, roll and pitch and whether its own driver still sits
// in it, or the player's entry steps.
#include <string_view>

#include "platform/core/Template.h"

namespace hc {

class GameObject;
struct ProbeReport;

class DrivingScript {
  public:
    static TemplateRef Named(std::string_view name);
    static void Describe(GameObject& object, ProbeReport& report);
};

}  // namespace hc
