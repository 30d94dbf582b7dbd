#pragma once
// The look of one car or bike model.
#include <string>

#include "platform/math/Types.h"

namespace hc {

enum class CarShape { Sedan, Hatchback, Van, Sports, Taxi };

struct VehicleStyle {
    std::string name;
    CarShape shape = CarShape::Sedan;
    Color paint{0.7f, 0.1f, 0.1f, 1};
    Color trim{0.1f, 0.1f, 0.1f, 1};
};

}  // namespace hc
