#pragma once
// A few worker threads for blocking jobs (pings, image decoding). Jobs still queued when the
// pool is destroyed are dropped; a running job is told to stop through the flag it is given.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace hc {

class JobPool {
  public:
    using Job = std::function<void(const std::atomic<bool>& stopping)>;

    explicit JobPool(int threads);
    ~JobPool();
    JobPool(const JobPool&) = delete;
    JobPool& operator=(const JobPool&) = delete;

    void Post(Job job);

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> threads_;
};

}  // namespace hc
