#pragma once
// Sits on the city's root object ("Env") and keeps the layout it was built from, so later systems
// (the traffic, which turns the network into its components; tools; tests) can read it.
#include <memory>

#include "content/city/CityLayout.h"
#include "platform/core/Component.h"

namespace hc {

class CityInfo : public Component {
  public:
    std::shared_ptr<const CityLayout> layout;

    // The city of the running scene, or null.
    static CityInfo* Find();
};

}  // namespace hc
