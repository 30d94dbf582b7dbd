/*
 * Runs many transfers on one thread around a libcurl multi handle. Submit queues a job under the
 * mutex and wakes the poll; the loop in Run then starts queued jobs, lets libcurl move data and
 * reports ended transfers through finished_. Apart from wakeups, the multi handle belongs to that
 * thread until the destructor has joined it.
 */
#include "platform/net/HttpWorker.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace hc {

namespace {
// libcurl's global set-up is not safe to race with other threads; do it once, first.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

HttpWorker::HttpWorker(Finished finished) : finished_(std::move(finished)) {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (multi_) thread_ = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    if (!multi_) return;
    // Set before the wakeup, so the loop sees it on leaving the poll. Only after the join may
    // active_ be touched here.
    stopping_ = true;
    curl_multi_wakeup(multi_);
    thread_.join();
    for (Active& a : active_) curl_multi_remove_handle(multi_, a.transfer->handle());
    // Destroys the easy handles before the multi handle goes; their jobs end without a call to
    // finished_.
    active_.clear();
    curl_multi_cleanup(multi_);
}

void HttpWorker::Submit(Job job) {
    // Without a multi handle there is no thread, so finished_ runs on the caller's thread here.
    if (!multi_) {
        WebRequest::Result result;
        result.error = "could not start a web request";
        finished_(std::move(job), std::move(result), TransferReach::Unknown);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(job));
    }
    curl_multi_wakeup(multi_);
}

void HttpWorker::Run() {
    while (!stopping_) {
        StartQueued();
        int running = 0;
        curl_multi_perform(multi_, &running);
        CollectFinished();
        // Waits at most a second. A wakeup sent while the loop is busy makes this poll return at
        // once, so a new job is not held up.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
}

void HttpWorker::StartQueued() {
    std::vector<Job> jobs;
    {
        std::lock_guard lock(mutex_);
        jobs.swap(queued_);
    }
    for (Job& job : jobs) {
        auto transfer = std::make_unique<HttpTransfer>(job.url, job.options);
        std::string error = transfer->setupError();
        if (error.empty() && curl_multi_add_handle(multi_, transfer->handle()) != CURLM_OK) {
            error = "could not start a web request";
        }
        if (!error.empty()) {
            WebRequest::Result result;
            result.error = std::move(error);
            finished_(std::move(job), std::move(result), TransferReach::Unknown);
            continue;
        }
        active_.push_back({std::move(job), std::move(transfer)});
    }
}

void HttpWorker::CollectFinished() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(active_.begin(), active_.end(),
                               [&](const Active& a) { return a.transfer->handle() == msg->easy_handle; });
        if (it == active_.end()) continue;
        // Copied first, because msg is no longer valid once its handle is removed.
        const CURLcode code = msg->data.result;
        curl_multi_remove_handle(multi_, it->transfer->handle());
        Active done = std::move(*it);
        active_.erase(it);
        WebRequest::Result result = done.transfer->Finish(code);
        finished_(std::move(done.job), std::move(result), done.transfer->reach());
    }
}

}  // namespace hc
