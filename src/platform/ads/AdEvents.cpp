/*
 * Holds posted callbacks in one queue, each with a due time counted from the last Deliver, and
 * runs them once a later Deliver reaches it. Deliver takes the due events out of the queue before
 * it runs them, so a callback may post again.
 */
#include "platform/ads/AdEvents.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace hc::AdEvents {

namespace {
struct PendingAdEvent {
    double due;
    // Breaks ties between events due at the same time: first posted, first run.
    std::uint64_t order;
    std::function<void()> run;
};

struct AdEventQueue {
    std::vector<PendingAdEvent> pending;
    double now = 0;
    std::uint64_t nextOrder = 0;
};

AdEventQueue& Queue() {
    static AdEventQueue queue;
    return queue;
}
}  // namespace

void Post(std::function<void()> event, double delaySeconds) {
    AdEventQueue& queue = Queue();
    // A negative delay counts as 0; with now at 10, a delay of 1.5 is due at 11.5.
    queue.pending.push_back({queue.now + std::max(0.0, delaySeconds), queue.nextOrder++, std::move(event)});
}

void Deliver(double now) {
    AdEventQueue& queue = Queue();
    queue.now = now;
    std::vector<PendingAdEvent> due;
    auto split = std::stable_partition(queue.pending.begin(), queue.pending.end(),
                                       [now](const PendingAdEvent& e) { return e.due > now; });
    std::move(split, queue.pending.end(), std::back_inserter(due));
    queue.pending.erase(split, queue.pending.end());
    std::sort(due.begin(), due.end(), [](const PendingAdEvent& a, const PendingAdEvent& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (PendingAdEvent& event : due) event.run();
}

void Clear() {
    Queue() = AdEventQueue{};
}

}  // namespace hc::AdEvents
