#pragma once
// SDK callbacks of the ad stand-ins: posted when a call starts something, run on the main thread
// by the ad service once their real-time delay has passed, never inside the call that posted them.
#include <functional>

namespace hc::AdEvents {

void Post(std::function<void()> event, double delaySeconds = 0);
// Runs the events due at `now` (unscaled seconds) in the order they fell due; events posted
// while this runs wait for the next delivery.
void Deliver(double now);
void Clear();

}  // namespace hc::AdEvents
