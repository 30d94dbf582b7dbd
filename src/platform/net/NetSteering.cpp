/*
 * Keeps the forced reachability and ping answers in one function-local static, which setters
 * replace and getters copy. An empty optional means nothing is forced. Access takes no lock, so
 * calls belong on one thread.
 */
#include "platform/net/NetSteering.h"

namespace hc::NetSteering {

namespace {
struct Steering {
    std::optional<NetworkReachability> reachability;
    std::optional<ForcedPing> ping;
};
Steering& State() {
    static Steering state;
    return state;
}
}  // namespace

void ForceReachability(std::optional<NetworkReachability> reachability) {
    State().reachability = reachability;
}
std::optional<NetworkReachability> ForcedReachability() {
    return State().reachability;
}
void ForcePing(std::optional<ForcedPing> ping) {
    State().ping = ping;
}
std::optional<ForcedPing> ForcedPingAnswer() {
    return State().ping;
}
void ResetAll() {
    State() = {};
}

}  // namespace hc::NetSteering
