/*
 * Checks how the kind of network connection is decided and what may override it. The rules are
 * tested first as plain functions on made-up interface lists, so they don't depend on the machine.
 * The fixture tests then ask a live service, whose natural answer varies by host, and therefore
 * compare it with a value read beforehand.
 */
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "platform/net/Reachability.h"

namespace hc::test {
namespace {

using R = NetworkReachability;

TEST(ReachabilityRules, InterfacesAndRecentFailuresDecide) {
    // After the name, the flags say whether the interface is up, whether it is loopback and
    // whether it has an address beyond link-local. An interface counts only with true, false,
    // true.
    const InterfaceAddress lo{"lo", true, true, true};
    const InterfaceAddress eth{"eth0", true, false, true};
    const InterfaceAddress ethDown{"eth0", false, false, true};
    const InterfaceAddress ethLinkLocalOnly{"eth0", true, false, false};
    const InterfaceAddress wwan{"wwan0", true, false, true};
    const InterfaceAddress ppp{"ppp0", true, false, true};
    struct Case {
        const char* name;
        std::vector<InterfaceAddress> addresses;
        bool recentFailure;
        R expected;
    };
    // The last case has the same interfaces as the plain ethernet one; only the recent failure
    // turns its result into NotReachable. With both kinds present the local network wins, although
    // the carrier is listed first.
    const Case cases[] = {
        {"nothing", {}, false, R::NotReachable},
        {"loopback only", {lo}, false, R::NotReachable},
        {"interface down", {lo, ethDown}, false, R::NotReachable},
        {"link-local only", {lo, ethLinkLocalOnly}, false, R::NotReachable},
        {"ethernet", {lo, eth}, false, R::ReachableViaLocalAreaNetwork},
        {"mobile data", {lo, wwan}, false, R::ReachableViaCarrierDataNetwork},
        {"dial-up counts as carrier", {ppp}, false, R::ReachableViaCarrierDataNetwork},
        {"local network wins over carrier", {wwan, eth}, false, R::ReachableViaLocalAreaNetwork},
        {"requests found no network", {lo, eth}, true, R::NotReachable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Reachability::Decide(Reachability::Classify(c.addresses), c.recentFailure), c.expected)
            << c.name;
    }
}

using ReachabilityTest = NetFixture;

TEST_F(ReachabilityTest, ForcedValueWinsUntilCleared) {
    const R natural = net.Reachability();
    for (R forced : {R::NotReachable, R::ReachableViaCarrierDataNetwork, R::ReachableViaLocalAreaNetwork}) {
        NetSteering::ForceReachability(forced);
        EXPECT_EQ(net.Reachability(), forced);
        EXPECT_EQ(Reachability::Current(), forced);  // no engine here: the static view obeys too
    }
    // An empty value ends the forcing, and the service goes back to its own finding.
    NetSteering::ForceReachability(std::nullopt);
    EXPECT_EQ(net.Reachability(), natural);
}

TEST_F(ReachabilityTest, LoopbackFailuresSayNothingAboutTheInternet) {
    const R before = net.Reachability();
    // Nothing listens on this port, so the request fails quickly. Such a failure must not be
    // recorded as a recent one, because by the rules above it would turn a working network into
    // NotReachable.
    auto www = net.Get("http://127.0.0.1:" + std::to_string(UnusedLocalPort()) + "/");
    ASSERT_TRUE(WaitDone(www));
    // Makes sure the request really failed; otherwise the comparison below would prove nothing.
    EXPECT_NE(www->error(), "");
    EXPECT_EQ(net.Reachability(), before);
}

}  // namespace
}  // namespace hc::test
