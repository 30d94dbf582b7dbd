/*
 * Tests how the crowd shares limited resources: path searches per frame, places for members and
 * measurements of path length. Destinations beyond a frame's immediate budget go into a queue that
 * later frames work off, and an agent in that queue reports itself as pending until its path is
 * ready. Budgets and capacity are set before the bake and the agents are made after it. Stepping a
 * frame renews the immediate budget, so the place of each RunFrame call among the SetDestination
 * calls decides which agents wait.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "NavFixture.h"
#include "platform/core/Log.h"
#include "platform/nav/NavCrowdSettings.h"

namespace hc {
namespace {

using test::AddBlock;
using test::AddGround;
using test::Flat;
using test::kFrame;
using test::kInf;
using test::Near;

class NavCrowdBudgetTest : public test::NavFixture {
  protected:
    // 160 x 90 of open ground around the origin.
    NavBakeGeometry Field() {
        NavBakeGeometry g;
        AddGround(g, -80, 80, -45, 45);
        return g;
    }

    // Adds up the segments between neighbouring corners. Starting at index 1 makes an empty list
    // or a single corner give 0.
    static float Length(const std::vector<Vector3>& corners) {
        float length = 0;
        for (size_t i = 1; i < corners.size(); ++i) length += Vec::Distance(corners[i - 1], corners[i]);
        return length;
    }
};

TEST_F(NavCrowdBudgetTest, DestinationsPastTheFramesBudgetWaitPendingAndAllStillArrive) {
    nav.crowdSettings.immediatePathsPerFrame = 16;
    // A small allowance spreads the queued searches over several frames, which the framesWaiting
    // check further down depends on.
    nav.crowdSettings.queuedSearchIterationsPerFrame = 64;
    ASSERT_TRUE(nav.Bake(Field()));
    // 15 rows of 20, each walking 50 units along its row; far enough apart to stand without jostling.
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> goals;
    for (int row = 0; row < 15; ++row) {
        for (int column = 0; column < 20; ++column) {
            // Starts run from x = -75 to 20 and z = -35 to 35. Goals lie 50 further along x, up to
            // 70, so they stay inside the field's edge at 80.
            const Vector3 at{-75 + 5.0f * static_cast<float>(column), 0,
                             -35 + 5.0f * static_cast<float>(row)};
            agents.push_back(&MakeAgent(at));
            agents.back()->stoppingDistance = 0.3f;
            goals.push_back(at + Vector3{50, 0, 0});
        }
    }
    const int count = static_cast<int>(agents.size());
    // The frame is stepped before the destinations are set, not between them, so the 300 requests
    // draw on one frame's budget.
    engine.RunFrame(kFrame);
    for (int i = 0; i < count; ++i) ASSERT_TRUE(agents[static_cast<size_t>(i)]->SetDestination(goals[i]));

    // The frame's first destinations are planned at once; the others wait and do not look arrived.
    for (int i = 0; i < count; ++i) {
        const NavMeshAgent& agent = *agents[static_cast<size_t>(i)];
        // Requests are made in index order, so agents 0 to 15 use up the 16 immediate plans and
        // the other 284 queue.
        const bool waiting = i >= 16;
        EXPECT_EQ(agent.PathPending(), waiting) << i;
        EXPECT_EQ(agent.HasPath(), !waiting) << i;
        if (waiting) {
            // An infinite distance keeps the usual arrival check, remaining <= stopping distance,
            // from passing before there is a path.
            EXPECT_EQ(agent.RemainingDistance(), kInf) << i;
            EXPECT_TRUE(Near(agent.DesiredVelocity(), {0, 0, 0}, 1e-6f)) << i;
        } else {
            EXPECT_NEAR(agent.RemainingDistance(), 50, 0.1f) << i;
        }
    }
    EXPECT_EQ(nav.QueuedPathCount(), count - 16);

    std::vector<bool> arrived(static_cast<size_t>(count), false);
    bool pendingWithPath = false, pendingLooksArrived = false;
    int framesWaiting = 0;
    const bool allArrived = RunUntil(
        [&] {
            int done = 0;
            for (int i = 0; i < count; ++i) {
                const NavMeshAgent& agent = *agents[static_cast<size_t>(i)];
                if (agent.PathPending()) {
                    // Both flags latch, so a single bad frame anywhere in the run is still seen
                    // after the loop.
                    pendingWithPath |= agent.HasPath();
                    pendingLooksArrived |= agent.RemainingDistance() <= agent.stoppingDistance;
                } else if (agent.HasPath() && agent.RemainingDistance() <= agent.stoppingDistance) {
                    // Arrival is latched too: an agent nudged away by a neighbour after it has
                    // arrived still counts, and the final positions are checked separately.
                    arrived[static_cast<size_t>(i)] = true;
                }
                done += arrived[static_cast<size_t>(i)] ? 1 : 0;
            }
            framesWaiting += nav.QueuedPathCount() > 0 ? 1 : 0;
            return done == count;
        },
        40);
    EXPECT_TRUE(allArrived) << std::count(arrived.begin(), arrived.end(), true) << " of " << count;
    EXPECT_FALSE(pendingWithPath);
    EXPECT_FALSE(pendingLooksArrived);
    EXPECT_GT(framesWaiting, 2);  // the searches were spread over frames
    for (int i = 0; i < count; ++i) {
        // Agents may stop 0.3 short of the goal; the rest of the 0.6 leaves room for drift once
        // they have stopped.
        EXPECT_LT(Flat(agents[static_cast<size_t>(i)]->transform().Position(), goals[static_cast<size_t>(i)]),
                  0.6f)
            << i;
    }
}

TEST_F(NavCrowdBudgetTest, AWaitingAgentKeepsItsPlaceTakesItsLatestDestinationAndCanLeave) {
    // With one immediate plan per frame, the first agent takes it and the three after it have to
    // queue.
    nav.crowdSettings.immediatePathsPerFrame = 1;
    nav.crowdSettings.queuedSearchIterationsPerFrame = 1;
    ASSERT_TRUE(nav.Bake(Square()));
    NavMeshAgent& first = MakeAgent({-10, 0, -5}, "first");
    NavMeshAgent& second = MakeAgent({-10, 0, 5}, "second");
    NavMeshAgent& third = MakeAgent({-10, 0, 10}, "third");
    NavMeshAgent& fourth = MakeAgent({-10, 0, 15}, "fourth");
    engine.RunFrame(kFrame);
    ASSERT_TRUE(first.SetDestination({10, 0, -5}));
    ASSERT_TRUE(second.SetDestination({10, 0, 5}));
    ASSERT_TRUE(third.SetDestination({10, 0, 10}));
    ASSERT_TRUE(fourth.SetDestination({10, 0, 15}));
    EXPECT_FALSE(first.PathPending());
    EXPECT_TRUE(second.PathPending());
    // Changing its mind in the same frame: still waiting, for the new place.
    ASSERT_TRUE(second.SetDestination({-10, 0, 1}));
    EXPECT_TRUE(second.PathPending());
    EXPECT_EQ(second.Destination(), Vector3(-10, 0, 1));
    // A destination away from the mesh is refused at once, even past the budget.
    EXPECT_FALSE(third.SetDestination({0, 0, 100}));
    EXPECT_FALSE(third.PathPending());
    // Three agents were queued. Changing the second one's destination adds no entry, and refusing
    // the third one's new destination also ends its earlier wait, which leaves the second and
    // fourth.
    EXPECT_EQ(nav.QueuedPathCount(), 2);
    // Leaving the queue: a reset path, and an agent switched off.
    fourth.ResetPath();
    EXPECT_FALSE(fourth.PathPending());
    EXPECT_EQ(nav.QueuedPathCount(), 1);

    ASSERT_TRUE(RunUntil([&] { return !second.PathPending(); }, 2));
    EXPECT_TRUE(second.HasPath());
    EXPECT_TRUE(Near(second.PathEndPosition(), {-10, 0, 1}, 0.05f));
    // The new goal lies 4 units away with no obstacle between, so the path length equals the
    // straight distance.
    EXPECT_NEAR(second.RemainingDistance(), Flat(second.transform().Position(), {-10, 0, 1}), 0.05f);

    // Past the budget again, then switched off while waiting: the queue lets it go.
    engine.RunFrame(kFrame);
    // This call uses up the new frame's single plan, so the second agent has to wait again.
    ASSERT_TRUE(first.SetDestination({10, 0, -8}));
    ASSERT_TRUE(second.SetDestination({10, 0, 5}));
    EXPECT_TRUE(second.PathPending());
    second.gameObject().SetActive(false);
    EXPECT_EQ(nav.QueuedPathCount(), 0);
    Frames(5);
    second.gameObject().SetActive(true);
    // In a later frame, within its immediate plans, it is planned at once.
    ASSERT_TRUE(second.SetDestination({10, 0, 5}));
    EXPECT_FALSE(second.PathPending());
    EXPECT_NEAR(second.RemainingDistance(), Flat(second.transform().Position(), {10, 0, 5}), 0.05f);
}

TEST_F(NavCrowdBudgetTest, TheCrowdKeepsItsSizeAsItFillsAndTouchesNoPath) {
    ASSERT_TRUE(nav.Bake(Field()));
    std::vector<NavMeshAgent*> walkers;
    for (int i = 0; i < 4; ++i) {
        // The walkers' lanes run at z = -30 to -21, well clear of the bystanders placed from z =
        // -10 up.
        const float z = -30 + 3.0f * static_cast<float>(i);
        walkers.push_back(&MakeAgent({-30, 0, z}, "walker"));
        ASSERT_TRUE(walkers.back()->SetDestination({30, 0, z}));
    }
    Frames(10);
    struct Seen {
        std::vector<Vector3> corners;
        float remaining;
    };
    // Copies the corners and distances by value, so that a snapshot does not change when the crowd
    // does.
    const auto look = [&] {
        std::vector<Seen> seen;
        for (NavMeshAgent* w : walkers) seen.push_back({w->PathCorners(), w->RemainingDistance()});
        return seen;
    };
    // Bystanders join until the crowd is past 600 members, the 257th and 513th among them.
    int joined = static_cast<int>(walkers.size());
    for (int k = 0; joined < 600; ++k, ++joined) {
        const std::vector<Seen> before = look();
        // Fills rows of 50 at 1.5 spacing. The 596 bystanders take 12 rows, from x = -39 to 34.5
        // and z = -10 to 6.5.
        const Vector3 at{-39 + 1.5f * static_cast<float>(k % 50), 0, -10 + 1.5f * static_cast<float>(k / 50)};
        EXPECT_TRUE(MakeAgent(at, "bystander").IsOnNavMesh()) << joined;
        // The count is taken before the join, so 256 and 512 stand for the 257th and 513th
        // members.
        if (joined != 256 && joined != 512) continue;
        const std::vector<Seen> after = look();
        for (size_t i = 0; i < walkers.size(); ++i) {
            EXPECT_FALSE(walkers[i]->PathPending()) << joined;
            // No frame runs between the two snapshots, so nothing has moved and exact equality is
            // the right test: a difference could come only from the join.
            EXPECT_EQ(after[i].corners, before[i].corners) << joined;
            EXPECT_EQ(after[i].remaining, before[i].remaining) << joined;
        }
    }
    EXPECT_EQ(nav.AgentCount(), 600);
    EXPECT_EQ(nav.CrowdCapacity(), NavCrowdSettings{}.capacity);
    Frames(60);
    for (NavMeshAgent* w : walkers) {
        EXPECT_TRUE(w->HasPath());
        // The walkers started at x = -30, so each must have covered more than 2.5 units in the 70
        // frames since.
        EXPECT_GT(w->transform().Position().x, -27.5f);
    }
}

TEST_F(NavCrowdBudgetTest, AFullCrowdTurnsTheNextAgentAwayWithOneWarningUntilAPlaceFrees) {
    nav.crowdSettings.capacity = 3;
    ASSERT_TRUE(nav.Bake(Square()));
    // The sink has to exist before the agents that find the crowd full, or their warning would go
    // uncaptured.
    CaptureSink log;
    NavMeshAgent& walker = MakeAgent({-10, 0, -5});
    ASSERT_TRUE(walker.SetDestination({10, 0, -5}));
    NavMeshAgent& leaving = MakeAgent({-10, 0, 0});
    MakeAgent({-10, 0, 5});
    NavMeshAgent& late = MakeAgent({0, 0, 10}, "late");
    NavMeshAgent& later = MakeAgent({5, 0, 10}, "later");
    EXPECT_FALSE(late.IsOnNavMesh());
    EXPECT_FALSE(later.IsOnNavMesh());
    // Two agents are turned away, yet a single warning is logged, and it names the first of them.
    EXPECT_EQ(std::count_if(log.Entries().begin(), log.Entries().end(),
                            [](const LogEntry& e) { return e.level == LogLevel::Warning; }),
              1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "navigation crowd is full (3 members): 'late' stays off the navigation mesh"));
    EXPECT_EQ(nav.CrowdCapacity(), 3);
    EXPECT_TRUE(walker.HasPath());
    EXPECT_NEAR(walker.RemainingDistance(), 20, 0.05f);

    // One of the two waiting takes the freed place.
    leaving.SetEnabled(false);
    engine.RunFrame(kFrame);
    // Comparing two booleans for inequality demands that exactly one has joined, without fixing
    // which of the two it is.
    EXPECT_NE(late.IsOnNavMesh(), later.IsOnNavMesh());
}

TEST_F(NavCrowdBudgetTest, RemainingDistanceIsMeasuredOncePerMoveAndMatchesThePathAhead) {
    ASSERT_TRUE(nav.Bake(SquareWithWall()));
    NavMeshAgent& agent = MakeAgent({-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    bool matches = true, measuredTwice = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto before = nav.PathLengthMeasurements();
            const float once = agent.RemainingDistance();
            const float twice = agent.RemainingDistance();
            // The counter may rise by one for the two reads: the first may measure, the second has
            // to reuse that result.
            measuredTwice |= nav.PathLengthMeasurements() > before + 1;
            matches &= once == twice;
            if (agent.RemainingDistance() > 0)
                matches &= std::abs(once - Length(agent.PathCorners())) < 1e-3f;
            // The exact comparison relies on the distance becoming precisely 0 on arrival, not
            // just small.
            return once == 0;
        },
        10));
    EXPECT_TRUE(matches);
    EXPECT_FALSE(measuredTwice);

    // Standing on its end, read every frame: nothing to measure again.
    Frames(5);
    // The frames before this let the agent settle, so the 60 reads that follow should leave the
    // counter where it is.
    const auto settled = nav.PathLengthMeasurements();
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(agent.RemainingDistance(), 0.0f);
        engine.RunFrame(kFrame);
    }
    EXPECT_EQ(nav.PathLengthMeasurements(), settled);

    // Shoved off the end: measured afresh.
    agent.transform().TranslateWorld({0, 0, 0.4f});
    // The shove changes the transform directly; a frame is stepped before the new distance is
    // read.
    engine.RunFrame(kFrame);
    EXPECT_GT(agent.RemainingDistance(), 0.1f);
    EXPECT_NEAR(agent.RemainingDistance(), Length(agent.PathCorners()), 1e-3f);
}

TEST_F(NavCrowdBudgetTest, RemainingDistanceFollowsAWindingPathAsWalkersPassEachOther) {
    // Three walls with their gaps at alternating ends: each walk turns at least four times.
    NavBakeGeometry g = Square();
    // This wall covers z = -20 to 12 and leaves its gap at the high end. The next covers -12 to 20
    // with the gap at the low end, and the third repeats the first, so crossing them means weaving
    // back and forth.
    AddBlock(g, {-10, 1, -4}, {0.5f, 1, 16});
    AddBlock(g, {0, 1, 4}, {0.5f, 1, 16});
    AddBlock(g, {10, 1, -4}, {0.5f, 1, 16});
    ASSERT_TRUE(nav.Bake(g));
    struct Walk {
        Vector3 from, to;
    };
    const Walk walks[] = {{{-16, 0, -16}, {16, 0, -16}},
                          {{16, 0, -15}, {-16, 0, -15}},
                          {{-16, 0, 16}, {16, 0, 14}},
                          {{-5, 0, 17}, {16, 0, 4}}};
    std::vector<NavMeshAgent*> walkers;
    for (const Walk& w : walks) {
        walkers.push_back(&MakeAgent(w.from));
        ASSERT_TRUE(walkers.back()->SetDestination(w.to));
        // A start, an end and at least four turns between them make six corners or more.
        EXPECT_GE(walkers.back()->PathCorners().size(), 6u);
    }
    float worst = 0;
    int compared = 0;
    const bool arrived = RunUntil(
        [&] {
            bool all = true;
            for (NavMeshAgent* w : walkers) {
                const float remaining = w->RemainingDistance();
                all &= remaining == 0;
                if (remaining == 0) continue;
                // Measured afresh along the whole path, from where the walker stands.
                const std::vector<Vector3> corners = w->PathCorners();
                // The corner list may begin away from where the walker stands, so the stretch up
                // to the first corner is added before comparing.
                const float whole = Vec::Distance(w->NextPosition(), corners.front()) + Length(corners);
                worst = std::max(worst, std::abs(remaining - whole));
                ++compared;
            }
            return all;
        },
        40);
    EXPECT_TRUE(arrived);
    // Guards against a run that ends with hardly any comparisons, in which worst would stay near 0
    // and prove nothing.
    EXPECT_GT(compared, 1000);
    EXPECT_LT(worst, 1e-3f);
}

}  // namespace
}  // namespace hc
