#pragma once
// The sleep zone that leads to the night version of the city.
#include "hud/SleepZone.h"

namespace hc {

class change_level_01 : public SleepZone {
  public:
    change_level_01() : SleepZone("mcp_night", "Press E to sleep until midnight") {}
};

}  // namespace hc
