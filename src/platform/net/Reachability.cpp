/*
 * Turns the system's interface list into one of three answers: local network, carrier data or not
 * reachable. Scan copies the list into plain records, Classify folds those into two flags, and
 * Decide ranks the flags. Classify and Decide read no system state, so they can be run on made-up
 * input. Nothing is kept between calls.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <array>

#include "platform/net/NetSteering.h"
#include "platform/net/NetworkService.h"

namespace hc {

namespace {

// A prefix match, so "wwan0" and "ppp0" are carrier data. A name outside the list, such as "eth0"
// or "tun0", counts as local network.
bool IsCarrierName(std::string_view name) {
    static constexpr std::array<std::string_view, 4> kPrefixes = {"wwan", "wwp", "rmnet", "ppp"};
    for (std::string_view prefix : kPrefixes) {
        if (name.starts_with(prefix)) return true;
    }
    return false;
}

// An interface can be listed without an address, hence the null check. The family is tested before
// the cast, as only AF_INET6 entries have the sockaddr_in6 layout.
bool IsRoutable(const sockaddr* address) {
    if (!address) return false;
    if (address->sa_family == AF_INET) return true;
    if (address->sa_family != AF_INET6) return false;
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    return !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
}

}  // namespace

InterfaceView Reachability::Classify(const std::vector<InterfaceAddress>& addresses) {
    InterfaceView view;
    for (const InterfaceAddress& a : addresses) {
        if (!a.up || a.loopback || !a.routable) continue;
        (IsCarrierName(a.name) ? view.carrierData : view.localNetwork) = true;
    }
    return view;
}

NetworkReachability Reachability::Decide(const InterfaceView& view, bool recentNoNetworkFailure) {
    // Tested first, so a recent failure wins even while an interface is up.
    if (recentNoNetworkFailure) return NetworkReachability::NotReachable;
    if (view.localNetwork) return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (view.carrierData) return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::NotReachable;
}

InterfaceView Reachability::Scan() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::vector<InterfaceAddress> addresses;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        InterfaceAddress a;
        a.name = i->ifa_name ? i->ifa_name : "";
        // IFF_UP alone only says the interface is enabled; an unplugged cable clears IFF_RUNNING.
        a.up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
        a.loopback = i->ifa_flags & IFF_LOOPBACK;
        a.routable = IsRoutable(i->ifa_addr);
        addresses.push_back(a);
    }
    const InterfaceView view = Classify(addresses);
    // The records' names are views into this list, so it may be freed only after Classify is done
    // with them.
    freeifaddrs(list);
    return view;
}

NetworkReachability Reachability::Current() {
    if (auto forced = NetSteering::ForcedReachability()) return *forced;
    if (NetworkService* service = NetworkService::Current()) return service->Reachability();
    return Decide(Scan(), false);
}

}  // namespace hc
