/*
 * Checks that a ping reports a reply time, refuses malformed addresses and can be answered by
 * force without traffic. Results reach a ping only through DeliverCompletions, which the tests
 * call directly or through PumpUntil. Failed and done are separate states, and the time stays -1
 * until an answer arrives.
 */
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "platform/net/PingProbe.h"

namespace hc::test {
namespace {

using PingTest = NetFixture;

TEST_F(PingTest, LoopbackAnswersWithAReplyTime) {
    // By an echo socket where the system allows one, else by a connect that the host refuses
    // or accepts: either way the host answers.
    auto ping = net.StartPing("127.0.0.1");
    EXPECT_FALSE(ping->isDone());
    EXPECT_EQ(ping->time(), -1);
    ASSERT_TRUE(PumpUntil([&] { return ping->isDone(); })) << ping->error();
    EXPECT_GE(ping->time(), 0);
    EXPECT_LT(ping->time(), 1000);
    EXPECT_FALSE(ping->failed());
}

TEST_F(PingTest, TextThatIsNotADottedIPv4AddressFailsAndIsNeverDone) {
    // Covers too few and too many parts, a number above 255, a leading zero, an IPv6 address and
    // stray white space.
    for (const char* ip : {"", "localhost", "127.1", "1.2.3", "1.2.3.4.5", "256.1.1.1", "01.2.3.4", "::1",
                           " 127.0.0.1", "127.0.0.1\n"}) {
        auto ping = net.StartPing(ip);
        EXPECT_TRUE(ping->failed()) << ip;
        EXPECT_FALSE(ping->isDone()) << ip;
        EXPECT_EQ(ping->time(), -1) << ip;
    }
    // The length of 8 takes in the zero byte after the seven visible characters; as a plain C
    // string the text would end before it and pass.
    EXPECT_EQ(PingProbe::ParseIPv4(std::string_view("1.2.3.4\0", 8)), std::nullopt);
}

TEST_F(PingTest, ForcedAnswerArrivesAfterTheGivenDeliveriesWithoutTraffic) {
    // Answers with a time of 119 on the third delivery, so two deliveries must leave the ping
    // open.
    NetSteering::ForcePing(ForcedPing{true, 119, 3});
    auto ping = net.StartPing("203.0.113.9");
    for (int delivery = 1; delivery <= 2; ++delivery) {
        net.DeliverCompletions();
        EXPECT_FALSE(ping->isDone()) << delivery;
    }
    net.DeliverCompletions();
    EXPECT_TRUE(ping->isDone());
    EXPECT_EQ(ping->time(), 119);
    EXPECT_TRUE(net.StartPing("not an address")->failed());  // forcing answers real addresses only

    // Forced silence: even ten deliveries bring no answer. The fixture's destructor resets the
    // forcing for later tests.
    NetSteering::ForcePing(ForcedPing{false, 0, 1});
    auto silent = net.StartPing("203.0.113.9");
    for (int i = 0; i < 10; ++i) net.DeliverCompletions();
    EXPECT_FALSE(silent->isDone());
    EXPECT_EQ(silent->time(), -1);
}

TEST(PingWithoutService, FailsAtOnce) {
    auto ping = Ping::Start("127.0.0.1");
    EXPECT_TRUE(ping->failed());
    // A loop that waits for isDone alone would not end here, so callers have to look at failed
    // too.
    EXPECT_FALSE(ping->isDone());
}

}  // namespace
}  // namespace hc::test
