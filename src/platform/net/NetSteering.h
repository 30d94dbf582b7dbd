#pragma once
// What tests and scripts force on the network services, so runs that must not touch the
// network (and the checks that depend on its answers) are reproducible.
#include <optional>

#include "platform/net/NetworkReachability.h"

namespace hc {

// A ping of a well-formed IPv4 address answered without any traffic: done after the given number of
// completion deliveries (frames), with that reply time; or, with `answers` false, never done (a silent host).
struct ForcedPing {
    bool answers = true;
    int replyMs = 0;
    int afterDeliveries = 1;
};

namespace NetSteering {
void ForceReachability(std::optional<NetworkReachability> reachability);
std::optional<NetworkReachability> ForcedReachability();
void ForcePing(std::optional<ForcedPing> ping);
std::optional<ForcedPing> ForcedPingAnswer();
void ResetAll();
}  // namespace NetSteering

}  // namespace hc
