#pragma once
// The game's view of internet reachability. Forced values (tests, scripts) win. Otherwise:
// no interface that is up and running with a routable address (loopback and IPv6 link-local
// addresses do not count) means not reachable; a local-network interface (ethernet, wireless)
// means by local network, else a mobile-data interface (wwan*, wwp*, rmnet*, ppp*) means by
// carrier data. A web request that recently failed for want of a network (its host name did not
// resolve, or no connection could be made) overrides that with not reachable, until a server
// answers again or kNoNetworkMemorySeconds pass.
#include <string_view>
#include <vector>

#include "platform/net/NetworkReachability.h"

namespace hc {

struct InterfaceAddress {
    std::string_view name;
    bool up = false;  // up and running
    bool loopback = false;
    bool routable = false;  // an IPv4 address, or an IPv6 one that is not link-local
};

struct InterfaceView {
    bool localNetwork = false;
    bool carrierData = false;
};

class Reachability {
  public:
    static constexpr double kNoNetworkMemorySeconds = 60;

    static InterfaceView Classify(const std::vector<InterfaceAddress>& addresses);
    static NetworkReachability Decide(const InterfaceView& view, bool recentNoNetworkFailure);
    // The system's interfaces now (getifaddrs).
    static InterfaceView Scan();

    // Forced value, else the running network service's view, else the interfaces alone.
    static NetworkReachability Current();
};

}  // namespace hc
