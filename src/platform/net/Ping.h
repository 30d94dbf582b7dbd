#pragma once
// One echo to an IPv4 address given as dotted text ("203.0.113.7"). The probe runs on a worker:
// an unprivileged ICMP echo socket where the system allows it (net.ipv4.ping_group_range),
// otherwise a timed TCP connect to port 443 of the same address, where a refused connection
// counts as an answer too (the host replied). The handle is filled in on the main thread.
//
// isDone() means an answer came; time() is then the round trip in whole milliseconds (rounded
// down), and -1 until then. A ping that cannot be answered (text that is not a dotted IPv4
// address, no route, no answer within its time-out) never becomes done: it reports failed()
// with the reason, and time() stays -1. Callers that wait for "done or my own time-out" thus
// see a failure as a time-out, never as a quick answer.
#include <memory>
#include <string>
#include <string_view>

namespace hc {

class Ping {
  public:
    static constexpr int kDefaultTimeoutMs = 2000;

    // Through the running engine's network service; without one the ping fails at once.
    static std::shared_ptr<Ping> Start(std::string_view ip, int timeoutMs = kDefaultTimeoutMs);

    explicit Ping(std::string ip) : ip_(std::move(ip)) {}

    const std::string& ip() const { return ip_; }
    bool isDone() const { return done_; }
    int time() const { return time_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Main thread, by the network service (or its scripted stand-in answer).
    void Answer(int milliseconds);
    void Fail(std::string why);

  private:
    std::string ip_;
    bool done_ = false;
    int time_ = -1;
    std::string error_;
};

}  // namespace hc
