#pragma once
// The blocking part of a ping, run on a worker thread.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hc {

struct PingOutcome {
    bool answered = false;
    int milliseconds = -1;
    std::string error;  // when not answered
};

class PingProbe {
  public:
    static constexpr std::uint16_t kTcpPort = 443;

    // The address in network byte order, for dotted decimal IPv4 text only (no names, no
    // shortened forms like "127.1").
    static std::optional<std::uint32_t> ParseIPv4(std::string_view text);
    // Waits at most timeoutMs, and returns early once `stopping` is set.
    static PingOutcome Run(std::uint32_t address, int timeoutMs, const std::atomic<bool>& stopping);
};

}  // namespace hc
