#pragma once
// The sleep zone that leads to the day version of the city.
#include "hud/SleepZone.h"

namespace hc {

class change_level_02 : public SleepZone {
  public:
    change_level_02() : SleepZone("mcp_day", "Press E to sleep until morning") {}
};

}  // namespace hc
