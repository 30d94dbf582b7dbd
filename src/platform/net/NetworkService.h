#pragma once
// The engine's network services: web requests (text and images), pings, reachability, the
// remote settings fetch and the reaping of opened browsers. Blocking work runs on worker
// threads (one libcurl multi thread for every transfer, two threads for pings and image
// decoding); results reach the handles on the main thread in DeliverCompletions, before timed
// sequences resume, so a sequence that waits on a handle sees it done in the same frame.
//
// Found by the game through NetworkService::Current() (and the static entry points
// WebRequest::Get, Ping::Start, Reachability::Current that use it). Handles outlive the
// service; requests still running when it is destroyed are abandoned and never become done.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/net/CompletionQueue.h"
#include "platform/net/NetworkReachability.h"
#include "platform/net/Ping.h"
#include "platform/net/Reachability.h"
#include "platform/net/RequestOptions.h"
#include "platform/net/TransferReach.h"
#include "platform/net/WebRequest.h"

namespace hc {

class HttpWorker;
class JobPool;

class NetworkService : public EngineService {
  public:
    NetworkService();
    ~NetworkService() override;
    NetworkService(const NetworkService&) = delete;
    NetworkService& operator=(const NetworkService&) = delete;

    // The running engine's network service, or null.
    static NetworkService* Current();

    std::shared_ptr<WebRequest> Get(std::string_view url, const RequestOptions& options = {});
    std::shared_ptr<WebRequest> GetTexture(std::string_view url, const RequestOptions& options = {});
    std::shared_ptr<Ping> StartPing(std::string_view ip, int timeoutMs = Ping::kDefaultTimeoutMs);
    NetworkReachability Reachability();

    // Fetches the remote settings document in the background; a usable one replaces the copy in
    // the store (RemoteSettings::kCacheKey) when it arrives. An empty URL fetches nothing.
    void FetchRemoteSettings(std::string_view url);
    bool RemoteSettingsFetchPending() const { return remoteFetch_ != nullptr; }

    void RegisterPhases(FramePhases& phases) override {
        phases.Add(FramePhase::Completions, phase_order::kNetworkCompletions,
                   [this](const TimeState&) { DeliverCompletions(); });
    }
    // Hands finished requests and pings to their callers (main thread).
    void DeliverCompletions();

  private:
    using Clock = std::chrono::steady_clock;

    struct ForcedAnswer {
        std::shared_ptr<Ping> ping;
        int deliveriesLeft;
        int replyMs;
    };

    std::shared_ptr<WebRequest> Start(WebRequest::Kind kind, std::string_view url,
                                      const RequestOptions& options);
    // Worker thread: a transfer ended; images are decoded before they complete.
    void TransferFinished(std::shared_ptr<WebRequest> request, WebRequest::Result result,
                          TransferReach reach);
    // Main thread.
    void Complete(const std::shared_ptr<WebRequest>& request, WebRequest::Result result, TransferReach reach);
    void AnswerForcedPings();
    void ApplyRemoteSettings();

    CompletionQueue completions_;
    std::unique_ptr<JobPool> pool_;
    std::unique_ptr<HttpWorker> http_;  // stopped first: it hands decoding jobs to the pool

    std::vector<ForcedAnswer> forcedPings_;
    std::shared_ptr<WebRequest> remoteFetch_;
    InterfaceView interfaces_;
    Clock::time_point interfacesScanned_{};
    bool interfacesKnown_ = false;
    std::optional<Clock::time_point> lastNoNetwork_;
};

}  // namespace hc
