#pragma once
// Work finished on a worker thread waits here until the main thread drains it, between
// callbacks. Posting is safe from any thread; draining is the main thread's.
#include <functional>
#include <mutex>
#include <vector>

namespace hc {

class CompletionQueue {
  public:
    void Post(std::function<void()> completion);
    // Runs every completion posted so far, in posting order.
    void Drain();

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace hc
