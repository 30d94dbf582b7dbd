/*
 * The tests here start a connectivity check through a forced ping, step the engine and look at
 * what the callback handed back. The constructor builds only the checker on top of the shared
 * fixture, and Record stores the verdict and reply time in an optional, so an empty value means
 * that no callback has come yet.
 */
#include <optional>

#include "ads/AdsFixture.h"
#include "ads/CheckInternetConnectivity_TQX.h"
#include "platform/core/Time.h"

namespace hc::testing {

class ConnectivityCheckTest : public AdsFixture {
  protected:
    ConnectivityCheckTest() {
        checker =
            &engine.CreateGameObject("InternetConnectivity").AddComponent<CheckInternetConnectivity_TQX>();
        checker->address = kPingAddress;
        Frames(1);
    }

    struct Answer {
        bool good;
        int replyMs;
    };
    std::optional<Answer> answer;

    CheckInternetConnectivity_TQX::Callback Record() {
        return [this](bool good, const std::shared_ptr<Ping>& ping) { answer = Answer{good, ping->time()}; };
    }
};

TEST_F(ConnectivityCheckTest, GoodBelow120MillisecondsWithinTheTimeOut) {
    struct Case {
        int replyMs;
        bool good;
    };
    // Only the upper bound counts: 119 ms is good and 120 ms is not, while replies of 0 and -1 ms
    // still pass as good.
    for (const Case c : {Case{119, true}, Case{120, false}, Case{-1, true}, Case{0, true}}) {
        answer.reset();
        NetSteering::ForcePing(ForcedPing{true, c.replyMs, 1});
        checker->CheckInternetConnection(Record());
        Frames(3);
        ASSERT_TRUE(answer) << c.replyMs;
        EXPECT_EQ(answer->good, c.good) << c.replyMs;
        EXPECT_EQ(answer->replyMs, c.replyMs);
        EXPECT_FALSE(checker->busy);
        // Both the busy flag and the timer must be back at rest, or the next round's request would
        // be dropped or start with time already used.
        EXPECT_EQ(checker->tempTime, 0);
    }
}

TEST_F(ConnectivityCheckTest, NoAnswerWithinTheTimeOutIsBad) {
    NetSteering::ForcePing(ForcedPing{false, 0, 1});
    checker->CheckInternetConnection(Record());
    // 55 frames are about 0.92 s and the 10 after them make 1.08 s, so the one-second time-out
    // falls between the two checks.
    Frames(55);  // under a second of game time
    EXPECT_FALSE(answer);
    Frames(10);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->good);

    // An address that cannot be pinged fails at once but still waits out the time-out, as bad.
    answer.reset();
    NetSteering::ResetAll();
    checker->address = "not an address";
    checker->CheckInternetConnection(Record());
    Frames(3);
    EXPECT_FALSE(answer);
    Frames(60);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->good);
}

TEST_F(ConnectivityCheckTest, WhilePausedTheCheckEndsOnlyWhenThePingIsDone) {
    // With the time scale at 0 game time stands still, so the time-out cannot run out and only the
    // ping can end the check.
    Time::setTimeScale(0);
    NetSteering::ForcePing(ForcedPing{true, 40, 300});  // answered after 300 frames, five real seconds
    checker->CheckInternetConnection(Record());
    Frames(290);
    EXPECT_FALSE(answer);
    EXPECT_LE(checker->tempTime, kFrame);  // at most the frame it began in
    Frames(15);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->good);
}

TEST_F(ConnectivityCheckTest, ASecondRequestWhileBusyIsDroppedButCheckPingRunsBeside) {
    NetSteering::ForcePing(ForcedPing{true, 10, 5});
    int calls = 0;
    auto count = [&calls](bool, const std::shared_ptr<Ping>&) { ++calls; };
    checker->CheckInternetConnection(count);
    checker->CheckInternetConnection(count);
    checker->CheckPing(kPingAddress, count);
    Frames(10);
    // The first request and CheckPing each report once; the second request is dropped outright,
    // not queued for later.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(checker->busy);
}

}  // namespace hc::testing
