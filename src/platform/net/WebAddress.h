#pragma once
// Small checks on web addresses shared by the requests, the opener and the log lines.
#include <string>
#include <string_view>

namespace hc {

class WebAddress {
  public:
    // True for an address of the form http://host... or https://host... (scheme in any case).
    static bool IsHttp(std::string_view url);
    // The address for the log: scheme, host and path only. The user part, the query and the
    // fragment can carry keys and tokens, so they never reach a log line.
    static std::string ForLog(std::string_view url);
    // True when the host is a loopback name or address (127.x.x.x, localhost, [::1]).
    static bool IsLoopback(std::string_view url);
    // The host part ("example.com", "127.0.0.1", "[::1]"), empty when there is none.
    static std::string_view Host(std::string_view url);
};

}  // namespace hc
