/*
 * Checks when delayed and repeating calls run, and what ends them: cancelling, or destroying the
 * component or its object. Each test schedules Ping on a probe, advances frames of a known length,
 * and compares the recorded frame numbers or game times. Calls follow game time, so the due frame
 * can be worked out from the delay.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "EngineFixture.h"
#include "platform/core/Time.h"

namespace hc::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TimedCallTest : public EngineFixture {
  protected:
    // Frame numbers and game times at which each probe's Ping ran.
    std::map<std::string, std::vector<std::uint64_t>> pingFrames;
    std::vector<float> pingTimes;

    // Spawns a probe whose hook records each Ping. Frames are kept per label, but pingTimes is
    // shared by all probes, so it is only telling in a test with a single probe.
    Probe& Pinger(const std::string& label) {
        Probe& p = Spawn(label);
        p.hook = [this](Probe& self, std::string_view step) {
            if (step != "Ping") return;
            pingFrames[self.Label()].push_back(Time::frameCount());
            pingTimes.push_back(Time::time());
        };
        return p;
    }
};

TEST_F(TimedCallTest, RunsAfterItsDelayInScaledTimeAndSurvivesDisabling) {
    Probe& p = Pinger("p");
    Frames(1);
    p.Invoke(&Probe::Ping, 0.5f);  // at 1/60 s: due at frame 31
    EXPECT_TRUE(p.IsInvoking());
    p.SetEnabled(false);
    Frames(40);
    EXPECT_THAT(pingFrames["p"], ElementsAre(31u));
    EXPECT_FALSE(p.IsInvoking());
}

TEST_F(TimedCallTest, DiesWithItsComponent) {
    const struct {
        const char* label;
        // Zero means never: the first frame already counts as 1.
        std::uint64_t destroyFrame;  // destroyed in this frame's Update; the call is due in frame 31
        bool wholeObject;
    } cases[] = {
        {"component early", 10, false},
        {"object early", 10, true},
        {"component in the due frame", 31, false},
        {"object in the due frame", 31, true},
        {"kept", 0, false},
    };
    for (const auto& c : cases) {
        Probe& p = Pinger(c.label);
        // Due slightly before the time of frame 31, so rounding in the summed frame times cannot
        // push the call into frame 32.
        p.Invoke(&Probe::Ping, 31 * kFrame - 1e-4f);
        // The recording hook is copied into inner before the assignment replaces it, so the new
        // hook can still call it. The case is captured by value too.
        p.hook = [this, c, inner = p.hook](Probe& self, std::string_view step) {
            inner(self, step);
            if (step != "Update" || Time::frameCount() != c.destroyFrame) return;
            if (c.wholeObject) {
                engine.Destroy(self.gameObject());
            } else {
                engine.Destroy(self);
            }
        };
    }
    Frames(40);
    // Checked before the lookup below, because operator[] would add an entry for a label that
    // never ran.
    EXPECT_EQ(pingFrames.size(), 1u);
    EXPECT_THAT(pingFrames["kept"], ElementsAre(31u));
}

TEST_F(TimedCallTest, PendingCallsOfOneOperationAreIndependent) {
    // Asked at 0 s and 5 s with 8 s each: both run, at 8 s and 13 s.
    Probe& p = Pinger("p");
    p.Invoke(&Probe::Ping, 8);
    // 0.125 s is exact in binary, so the summed times can be compared without a tolerance. Forty
    // frames make 5 s.
    Frames(40, 0.125f);
    p.Invoke(&Probe::Ping, 8);
    Frames(80, 0.125f);
    EXPECT_THAT(pingTimes, ElementsAre(8.0f, 13.0f));
}

TEST_F(TimedCallTest, OneCallScheduledEveryFrameGivesOneRunPerFrame) {
    Probe& p = Pinger("p");
    auto inner = p.hook;
    p.hook = [inner](Probe& self, std::string_view step) {
        inner(self, step);
        if (step == "Update" && Time::frameCount() <= 100) self.Invoke(&Probe::Ping, 1);
    };
    Frames(200);
    const auto& frames = pingFrames["p"];
    ASSERT_EQ(frames.size(), 100u);
    // A call made in frame n with a delay of 1 s runs 60 frames later, so frames 1 to 100 give
    // runs in frames 61 to 160.
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], 61 + i);
}

TEST_F(TimedCallTest, RepeatingCallRunsEveryPeriodUntilCancelled) {
    Probe& p = Pinger("p");
    p.InvokeRepeating(&Probe::Ping, 5, 5);
    Frames(128, 0.125f);  // 16 s
    EXPECT_THAT(pingTimes, ElementsAre(5.0f, 10.0f, 15.0f));
    // A repeating call stays pending between its runs; it takes CancelInvoke to end it.
    EXPECT_TRUE(p.IsInvoking());
    p.CancelInvoke();
    EXPECT_FALSE(p.IsInvoking());
    Frames(128, 0.125f);
    EXPECT_EQ(pingTimes.size(), 3u);
}

}  // namespace
}  // namespace hc::test
