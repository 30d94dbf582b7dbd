/*
 * Fills in a ping handle, either through the running service or, without one, with an immediate
 * failure.
 */
#include "platform/net/Ping.h"

#include "platform/net/NetworkService.h"

namespace hc {

std::shared_ptr<Ping> Ping::Start(std::string_view ip, int timeoutMs) {
    if (NetworkService* service = NetworkService::Current()) return service->StartPing(ip, timeoutMs);
    auto ping = std::make_shared<Ping>(std::string(ip));
    ping->Fail("network service not running");
    return ping;
}

void Ping::Answer(int milliseconds) {
    done_ = true;
    time_ = milliseconds;
    error_.clear();
}

void Ping::Fail(std::string why) {
    done_ = false;
    time_ = -1;
    // Must not end up empty, because failed() is derived from this text.
    error_ = why.empty() ? "no answer" : std::move(why);
}

}  // namespace hc
