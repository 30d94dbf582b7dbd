/*
 * Runs posted jobs on a fixed set of threads that sleep on a condition variable until there is
 * work or the pool stops.
 */
#include "platform/net/JobPool.h"

#include <utility>

namespace hc {

JobPool::JobPool(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

JobPool::~JobPool() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a thread between its check and its sleep cannot miss the notify.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void JobPool::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void JobPool::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs unlocked, so other threads can take jobs meanwhile.
        job(stopping_);
    }
}

}  // namespace hc
