/*
 * Passes callbacks between threads through a mutex-guarded vector that each drain empties in one
 * swap.
 */
#include "platform/net/CompletionQueue.h"

#include <utility>

namespace hc {

void CompletionQueue::Post(std::function<void()> completion) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(completion));
}

void CompletionQueue::Drain() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(pending_);
    }
    // Runs unlocked, so a completion may itself call Post; that one waits for the next Drain.
    for (auto& completion : ready) completion();
}

}  // namespace hc
