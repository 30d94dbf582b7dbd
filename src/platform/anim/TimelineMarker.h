#pragma once
// A call bound to a moment of a timeline.
#include <functional>

namespace hc {

struct TimelineMarker {
    double time = 0;
    std::function<void()> handler;
};

}  // namespace hc
