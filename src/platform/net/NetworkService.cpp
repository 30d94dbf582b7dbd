/*
 * Ties the worker threads to the handles that callers hold. A web request goes from Start to the
 * HTTP worker, comes back through TransferFinished on that thread, passes through the pool if it
 * is an image, and ends as a queued completion that calls Complete. Pings run on the pool and
 * queue their own completion. DeliverCompletions drains the queue on its caller's thread, so
 * handles and the reachability memory are written there without locks.
 */
#include "platform/net/NetworkService.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/HttpWorker.h"
#include "platform/net/JobPool.h"
#include "platform/net/NetSteering.h"
#include "platform/net/PingProbe.h"
#include "platform/net/RemoteSettings.h"
#include "platform/net/RemoteSettingsDocument.h"
#include "platform/net/UrlOpener.h"
#include "platform/net/WebAddress.h"
#include "platform/render/ImageDecoder.h"
#include "platform/store/PlayerPrefs.h"

namespace hc {

namespace {
// Interfaces change rarely; the game may ask every frame.
constexpr auto kInterfaceRescan = std::chrono::seconds(2);
}  // namespace

// The callback uses completions_ and pool_, which are declared before http_ and so exist by the
// time the worker can call it.
NetworkService::NetworkService()
    : pool_(std::make_unique<JobPool>(2)),
      http_(std::make_unique<HttpWorker>(
          [this](HttpWorker::Job job, WebRequest::Result result, TransferReach reach) {
              TransferFinished(std::move(job.request), std::move(result), reach);
          })) {}

NetworkService::~NetworkService() {
    // Each reset joins its threads, so no job or callback that captured this runs afterwards.
    // Completions still queued are dropped without running.
    http_.reset();
    pool_.reset();
}

NetworkService* NetworkService::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetService<NetworkService>() : nullptr;
}

std::shared_ptr<WebRequest> NetworkService::Get(std::string_view url, const RequestOptions& options) {
    return Start(WebRequest::Kind::Text, url, options);
}

std::shared_ptr<WebRequest> NetworkService::GetTexture(std::string_view url, const RequestOptions& options) {
    return Start(WebRequest::Kind::Image, url, options);
}

std::shared_ptr<WebRequest> NetworkService::Start(WebRequest::Kind kind, std::string_view url,
                                                  const RequestOptions& options) {
    auto request = std::make_shared<WebRequest>(kind, std::string(url));
    WebRequest::Result refused;
    if (url.empty()) {
        refused.error = "no URL set";
    } else if (!WebAddress::IsHttp(url)) {
        refused.error = "only http and https addresses are fetched";
    }
    // Refusals finish the request before it is returned, so they pass by both the log and the
    // reachability memory in Complete.
    if (!refused.error.empty()) {
        request->Finish(std::move(refused));
        return request;
    }
    http_->Submit({std::string(url), options, request});
    return request;
}

void NetworkService::TransferFinished(std::shared_ptr<WebRequest> request, WebRequest::Result result,
                                      TransferReach reach) {
    // Failed image transfers skip the decoder and keep their own error.
    if (request->kind() != WebRequest::Kind::Image || !result.error.empty()) {
        completions_.Post([this, request = std::move(request), result = std::move(result), reach]() mutable {
            Complete(request, std::move(result), reach);
        });
        return;
    }
    // Decoding on the HTTP thread would hold up every other transfer, so it moves to the pool.
    pool_->Post([this, request = std::move(request), result = std::move(result),
                 reach](const std::atomic<bool>&) mutable {
        std::string why;
        if (!DecodeImage(result.body.data(), result.body.size(), ImageFormats::PngOrJpeg, result.image,
                         &why)) {
            result.error = "image not usable: " + why;
        }
        completions_.Post([this, request = std::move(request), result = std::move(result), reach]() mutable {
            Complete(request, std::move(result), reach);
        });
    });
}

void NetworkService::Complete(const std::shared_ptr<WebRequest>& request, WebRequest::Result result,
                              TransferReach reach) {
    // Loopback servers say nothing about the internet.
    if (!WebAddress::IsLoopback(request->url())) {
        // A reach of Unknown, as after a time-out, leaves the earlier finding as it was.
        if (reach == TransferReach::Answered) lastNoNetwork_.reset();
        if (reach == TransferReach::NoNetwork) lastNoNetwork_ = Clock::now();
    }
    if (!result.error.empty()) {
        Log::Info("web request to ", WebAddress::ForLog(request->url()), " failed: ", result.error);
    }
    request->Finish(std::move(result));
}

std::shared_ptr<Ping> NetworkService::StartPing(std::string_view ip, int timeoutMs) {
    auto ping = std::make_shared<Ping>(std::string(ip));
    const auto address = PingProbe::ParseIPv4(ip);
    if (!address) {
        ping->Fail("not an IPv4 address");
        return ping;
    }
    if (auto forced = NetSteering::ForcedPingAnswer()) {
        // With answers false the ping is put in no list and stays neither done nor failed.
        if (forced->answers) {
            // A count of 0 or 1 answers at the next delivery, a count of 3 at the third.
            forcedPings_.push_back({ping, std::max(forced->afterDeliveries, 1), forced->replyMs});
        }
        return ping;
    }
    // The job shares ownership of the ping, so the caller may drop its handle. The outcome is
    // written by the completion, not on the pool thread.
    pool_->Post([this, ping, address = *address, timeoutMs](const std::atomic<bool>& stopping) {
        PingOutcome outcome = PingProbe::Run(address, timeoutMs, stopping);
        completions_.Post([ping, outcome = std::move(outcome)]() mutable {
            if (outcome.answered) {
                ping->Answer(outcome.milliseconds);
            } else {
                ping->Fail(std::move(outcome.error));
            }
        });
    });
    return ping;
}

void NetworkService::AnswerForcedPings() {
    for (auto it = forcedPings_.begin(); it != forcedPings_.end();) {
        if (--it->deliveriesLeft > 0) {
            ++it;
            continue;
        }
        it->ping->Answer(it->replyMs);
        it = forcedPings_.erase(it);
    }
}

NetworkReachability NetworkService::Reachability() {
    if (auto forced = NetSteering::ForcedReachability()) return *forced;
    const auto now = Clock::now();
    // The first call scans, and later ones reuse the result until it is 2 seconds old: a call
    // after 1.9 s gets the cached view, one after 2.0 s scans again.
    if (!interfacesKnown_ || now - interfacesScanned_ >= kInterfaceRescan) {
        interfaces_ = Reachability::Scan();
        interfacesScanned_ = now;
        interfacesKnown_ = true;
    }
    // The last failure counts until it is kNoNetworkMemorySeconds old, unless an answered transfer
    // clears it sooner.
    const bool recentFailure =
        lastNoNetwork_ &&
        now - *lastNoNetwork_ < std::chrono::duration<double>(Reachability::kNoNetworkMemorySeconds);
    return Reachability::Decide(interfaces_, recentFailure);
}

void NetworkService::FetchRemoteSettings(std::string_view url) {
    if (url.empty()) return;
    RequestOptions options;
    options.maxBodyBytes = RemoteSettingsDocument::kMaxBytes;
    options.totalTimeoutMs = 15000;
    // Replaces a fetch still under way, whose result is then not applied.
    remoteFetch_ = Get(url, options);
}

void NetworkService::ApplyRemoteSettings() {
    if (!remoteFetch_ || !remoteFetch_->isDone()) return;
    // Taken out of the member first, so a fetch is applied at most once whichever way the steps
    // below return.
    const auto fetch = std::move(remoteFetch_);
    remoteFetch_.reset();
    if (!fetch->error().empty()) return;  // already logged; the stored copy stays
    std::string why;
    const std::string text = fetch->text();
    // Parse serves as a check here; what gets stored is the fetched text itself.
    if (!RemoteSettingsDocument::Parse(text, &why)) {
        Log::Warning("remote settings from ", WebAddress::ForLog(fetch->url()), " not used: ", why);
        return;
    }
    if (!PlayerPrefs::Current()) {
        Log::Warning("remote settings fetched but no store to keep them");
        return;
    }
    PlayerPrefs::SetString(RemoteSettings::kCacheKey, text);
}

void NetworkService::DeliverCompletions() {
    // Draining comes first, so a settings fetch that completes here is applied in this same call.
    completions_.Drain();
    AnswerForcedPings();
    ApplyRemoteSettings();
    UrlOpener::ReapChildren();
}

}  // namespace hc
