/*
 * Lists the three answers a reachability check can give.
 */
#pragma once

namespace hc {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

}  // namespace hc
