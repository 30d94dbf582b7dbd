#pragma once
// The thread that runs every web transfer at once on one libcurl multi handle. Finished
// transfers are handed to a callback on that thread; the network service turns them into
// completions for the main thread.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/HttpTransfer.h"
#include "platform/net/RequestOptions.h"
#include "platform/net/WebRequest.h"

namespace hc {

class HttpWorker {
  public:
    struct Job {
        std::string url;
        RequestOptions options;
        std::shared_ptr<WebRequest> request;  // only carried, never read on the worker
    };
    // Worker thread: a job is over (or could not start).
    using Finished = std::function<void(Job job, WebRequest::Result result, TransferReach reach)>;

    explicit HttpWorker(Finished finished);
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Submit(Job job);

  private:
    struct Active {
        Job job;
        std::unique_ptr<HttpTransfer> transfer;
    };
    void Run();
    void StartQueued();
    void CollectFinished();

    Finished finished_;
    CURLM* multi_;
    std::mutex mutex_;
    std::vector<Job> queued_;
    std::vector<Active> active_;  // worker thread only
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace hc
