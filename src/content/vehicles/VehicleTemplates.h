#pragma once
// The city's car and bike models as templates: parked ones (empty, engine off) and traffic ones
// (with a computer driver or rider in the seat).
#include <vector>

#include "content/vehicles/VehicleStyle.h"
#include "platform/core/Template.h"

namespace hc {

class VehicleTemplates {
  public:
    static const std::vector<VehicleStyle>& CarStyles();
    static const std::vector<VehicleStyle>& BikeStyles();
    static TemplateRef Car(int style, bool withDriver);
    static TemplateRef Bike(int style, bool withRider);
    // One of each model, with drivers: what the traffic spawns.
    static std::vector<TemplateRef> Traffic();
};

}  // namespace hc
