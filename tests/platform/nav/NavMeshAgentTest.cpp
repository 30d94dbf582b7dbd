/*
 * Drives navigation agents over small baked meshes and checks where they walk, what they report on
 * the way and when they count as part of the crowd. A typical test bakes geometry through nav,
 * creates an agent with MakeAgent, gives it a destination and then steps engine frames. Planning,
 * warping and enabling are checked with no frame in between, because their results must show at
 * once, while motion needs frames. RemainingDistance ties the tests together: it is kInf without a
 * path, the length left along the path during a walk, and 0 on arrival, which several waits rely
 * on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "NavFixture.h"
#include "platform/nav/NavMesh.h"

namespace hc {
namespace {

using test::AddGround;
using test::Flat;
using test::kFrame;
using test::kInf;
using test::Near;

class NavMeshAgentTest : public test::NavFixture {};

TEST_F(NavMeshAgentTest, SettingADestinationPlansAtOnce) {
    ASSERT_TRUE(nav.Bake(Square()));
    NavMeshAgent& agent = MakeAgent({-10, 0, 0});
    EXPECT_EQ(agent.RemainingDistance(), kInf);  // no path yet
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    EXPECT_FALSE(agent.IsPathPartial());
    EXPECT_NEAR(agent.RemainingDistance(), 20, 0.05f);
    // The wish is at full speed along +x straight after planning, while the actual velocity is
    // still zero because no frame has run yet.
    EXPECT_TRUE(Near(agent.DesiredVelocity(), {agent.speed, 0, 0}, 1e-3f));
    EXPECT_TRUE(Near(agent.Velocity(), {0, 0, 0}, 1e-6f));
    EXPECT_TRUE(Near(agent.PathEndPosition(), {10, 0, 0}, 0.05f));
    // Compared exactly, unlike the path end above: Destination gives back the point as it was
    // asked for, not the spot found for it on the mesh.
    EXPECT_EQ(agent.Destination(), Vector3(10, 0, 0));
}

TEST_F(NavMeshAgentTest, WalksToItsDestinationAndStopsWithinTheStoppingDistance) {
    ASSERT_TRUE(nav.Bake(Square()));
    struct Case {
        float stoppingDistance;
        bool autoBraking;
    };
    const Vector3 goal{8, 0, 6};
    // The first case must reach the goal itself, the other two must halt 2.5 short of it, once
    // with autoBraking and once without.
    for (const Case& c : {Case{0, true}, Case{2.5f, true}, Case{2.5f, false}}) {
        NavMeshAgent& agent = MakeAgent({-10, 0, -6});
        agent.stoppingDistance = c.stoppingDistance;
        agent.autoBraking = c.autoBraking;
        ASSERT_TRUE(agent.SetDestination(goal));
        Transform& t = agent.transform();
        float previous = agent.RemainingDistance();
        bool shrinking = true, tooFast = false;
        const bool arrived = RunUntil(
            [&] {
                const Vector3 before = t.Position();
                engine.RunFrame(kFrame);
                // One frame may cover at most speed times the frame time, plus a little slack for
                // rounding. The flags are combined with |= and &=, so a single bad frame anywhere
                // in the walk is remembered until the checks after the loop.
                tooFast |= Flat(before, t.Position()) > agent.speed * kFrame + 1e-3f;
                const float now = agent.RemainingDistance();
                shrinking &= now <= previous + 1e-3f;
                previous = now;
                // With a stopping distance of 0 this holds only once the agent reports exactly 0,
                // so arrival has to snap to zero rather than creep toward it.
                return now <= agent.stoppingDistance;
            },
            12);
        ASSERT_TRUE(arrived) << c.stoppingDistance << " " << c.autoBraking;
        EXPECT_TRUE(shrinking);
        EXPECT_FALSE(tooFast);
        // Standing: no drift afterwards, and no wish to move.
        Frames(30);
        EXPECT_LE(agent.RemainingDistance(), agent.stoppingDistance);
        EXPECT_LT(glm::length(agent.DesiredVelocity()), 0.1f);
        EXPECT_LT(glm::length(agent.Velocity()), 0.1f);
        // Arriving does not clear the path. Code that wants to know whether the walk is over has
        // to look at RemainingDistance, not at HasPath.
        EXPECT_TRUE(agent.HasPath());
        const float stoppedAt = Flat(t.Position(), goal);
        if (c.stoppingDistance == 0) {
            EXPECT_EQ(agent.RemainingDistance(), 0.0f);
            EXPECT_LT(stoppedAt, 0.06f);
        } else {
            // The way is straight, so the gap to the goal should match the stopping distance: for
            // 2.5, anything from 2.15 to 2.85 passes, which leaves room for braking.
            EXPECT_NEAR(stoppedAt, c.stoppingDistance, 0.35f);
        }
        // The next pass starts at the same point and heads for the same goal. Switching this agent
        // off takes it out of the crowd, so it cannot stand in the way there.
        agent.gameObject().SetActive(false);
    }
}

TEST_F(NavMeshAgentTest, PathsAroundWallsCountTheirFullLength) {
    ASSERT_TRUE(nav.Bake(SquareWithWall()));
    NavMeshAgent& agent = MakeAgent({-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    // Round the end of the wall, keeping the baked clearance (whole cells) off its corners at (+-0.5, 8).
    const float keep = Clearance();
    // Two equal slanted legs lead to the wall's corners, and a short piece crosses its end. With
    // no clearance that would be 2 * hypot(4.5, 8) + 1, about 19.4, against 10 for the straight
    // line through the wall.
    EXPECT_NEAR(agent.RemainingDistance(), 2 * std::hypot(4.5f - keep, 8 + keep) + 2 * (0.5f + keep), 0.4f);
    bool crossedWall = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const Vector3 p = agent.transform().Position();
            // The wall reaches 0.5 to either side of x = 0. The extra 0.3 also catches an agent
            // whose centre stays outside but whose body would cut into the wall.
            crossedWall |= std::abs(p.x) < 0.5f + 0.3f && std::abs(p.z) < 8;
            return agent.RemainingDistance() == 0;
        },
        10));
    EXPECT_FALSE(crossedWall);
}

TEST_F(NavMeshAgentTest, ADestinationAwayFromTheMeshGivesNoPath) {
    ASSERT_TRUE(nav.Bake(Square()));
    NavMeshAgent& agent = MakeAgent({-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    // Gets the agent moving first, so that the failed request below has to stop a walk in progress
    // and not just leave a standing agent alone.
    Frames(30);
    // Out of reach of any polygon: the walk is dropped and the agent comes to a halt.
    EXPECT_FALSE(agent.SetDestination({0, 0, 100}));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.RemainingDistance(), kInf);
    EXPECT_TRUE(Near(agent.DesiredVelocity(), {0, 0, 0}, 1e-6f));
    Frames(60);
    // Sampled after 60 frames, which leave time to brake. From here on even a slow drift would
    // show in the next 30.
    const Vector3 halted = agent.transform().Position();
    Frames(30);
    EXPECT_TRUE(Near(agent.transform().Position(), halted, 1e-4f));
    EXPECT_EQ(agent.RemainingDistance(), kInf);
}

TEST_F(NavMeshAgentTest, AnUnreachableDestinationGivesAPartialPathToItsNearestPoint) {
    NavBakeGeometry g = Square();
    // A second patch from x = 30 to 40, with a gap of 10 after the main square's edge at x = 20.
    // The destination therefore lies on a mesh, but not on one connected to the agent's.
    AddGround(g, 30, 40, -5, 5);
    ASSERT_TRUE(nav.Bake(g));
    NavMeshAgent& agent = MakeAgent({10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({35, 0, 0}));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_TRUE(agent.IsPathPartial());
    const float edge = 20 - Clearance();
    // Measured from the start at x = 10 to the edge of the walkable area, not to the destination
    // at x = 35.
    EXPECT_NEAR(agent.RemainingDistance(), edge - 10, 0.15f);
    EXPECT_TRUE(Near(agent.PathEndPosition(), {edge, 0, 0}, 0.15f));
    // Reaching the end of a partial path also counts as 0 remaining, so a caller must ask
    // IsPathPartial to tell this from real arrival.
    ASSERT_TRUE(RunUntil([&] { return agent.RemainingDistance() == 0; }, 6));
    EXPECT_NEAR(agent.transform().Position().x, edge, 0.15f);
}

TEST_F(NavMeshAgentTest, ResetPathStopsTheAgentWhereItIs) {
    ASSERT_TRUE(nav.Bake(Square()));
    NavMeshAgent& agent = MakeAgent({-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    Frames(60);
    // The start is at x = -10, so adding 10 turns the position into the distance walked.
    const float walked = agent.transform().Position().x + 10;
    EXPECT_GT(walked, 2.0f);
    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), kInf);
    EXPECT_TRUE(Near(agent.DesiredVelocity(), {0, 0, 0}, 1e-6f));
    Frames(60);
    const Vector3 stopped = agent.transform().Position();
    // Subtracting what was walked before the reset leaves the run-out: walked 3 and stopped at x =
    // -6.2 gives -6.2 + 10 - 3 = 0.8.
    EXPECT_LT(stopped.x + 10 - walked, 1.5f);  // only the braking run-out
    Frames(60);
    EXPECT_TRUE(Near(agent.transform().Position(), stopped, 1e-4f));
}

TEST_F(NavMeshAgentTest, WarpMovesTheObjectAndDropsThePath) {
    ASSERT_TRUE(nav.Bake(Square()));
    NavMeshAgent& agent = MakeAgent({-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    Frames(20);
    // The target is half a unit above the ground, and the object must land on the mesh at height
    // 0.
    ASSERT_TRUE(agent.Warp({5, 0.5f, 5}));
    EXPECT_TRUE(Near(agent.transform().Position(), {5, 0, 5}, 0.05f));
    EXPECT_TRUE(Near(agent.NextPosition(), {5, 0, 5}, 0.05f));
    EXPECT_FALSE(agent.HasPath());
    // Any path or speed left over from before the warp would carry the agent away during these
    // frames.
    Frames(10);
    EXPECT_TRUE(Near(agent.transform().Position(), {5, 0, 5}, 0.05f));
    ASSERT_TRUE(agent.SetDestination({5, 0, -5}));
    EXPECT_NEAR(agent.RemainingDistance(), 10, 0.1f);

    const Vector3 before = agent.transform().Position();
    // A failed warp changes nothing: the position stays exactly equal and the path is kept. A
    // failed SetDestination, in contrast, drops the path.
    EXPECT_FALSE(agent.Warp({100, 0, 100}));
    EXPECT_EQ(agent.transform().Position(), before);
    EXPECT_TRUE(agent.HasPath());
}

TEST_F(NavMeshAgentTest, DisablingLeavesTheObjectAndEnablingRejoinsWhereItStands) {
    ASSERT_TRUE(nav.Bake(Square()));
    NavMeshAgent& agent = MakeAgent({-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    Frames(30);
    EXPECT_EQ(nav.AgentCount(), 1);
    // Leaving the crowd takes effect inside the call; the count is checked before another frame
    // runs.
    agent.SetEnabled(false);
    EXPECT_EQ(nav.AgentCount(), 0);
    const Vector3 left = agent.transform().Position();
    Frames(30);
    EXPECT_EQ(agent.transform().Position(), left);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), kInf);
    EXPECT_FALSE(agent.SetDestination({10, 0, 0}));

    // Moved while disabled, so rejoining must read the object's present position and not the one
    // it had on leaving. The old destination is not taken up again either.
    agent.transform().SetPosition({0, 0, 8});
    agent.SetEnabled(true);
    EXPECT_EQ(nav.AgentCount(), 1);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(Near(agent.NextPosition(), {0, 0, 8}, 0.05f));
    EXPECT_FALSE(agent.HasPath());
    ASSERT_TRUE(agent.SetDestination({0, 0, -8}));
    EXPECT_NEAR(agent.RemainingDistance(), 16, 0.1f);

    // Switching the object off is the same as disabling the agent.
    agent.gameObject().SetActive(false);
    EXPECT_EQ(nav.AgentCount(), 0);
    agent.gameObject().SetActive(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(NavMeshAgentTest, TimeScaleZeroHoldsEveryAgent) {
    ASSERT_TRUE(nav.Bake(Square()));
    NavMeshAgent& agent = MakeAgent({-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    Frames(10);
    // Exact equality is expected below: with the scale at 0 no frame may move the agent at all,
    // yet the path has to survive so that the walk goes on afterwards.
    engine.time().timeScale = 0;
    const Vector3 held = agent.transform().Position();
    Frames(60);
    EXPECT_EQ(agent.transform().Position(), held);
    engine.time().timeScale = 1;
    Frames(10);
    EXPECT_GT(agent.transform().Position().x, held.x + 0.3f);
}

TEST_F(NavMeshAgentTest, FollowsItsObjectWhenSomethingElseMovesIt) {
    ASSERT_TRUE(nav.Bake(Square()));
    NavMeshAgent& agent = MakeAgent({-10, 0, 0});
    const Vector3 goal{10, 0, 0};
    ASSERT_TRUE(agent.SetDestination(goal));
    Frames(10);
    // A small shove slides the agent; a teleport starts it over from there, same destination.
    agent.transform().TranslateWorld({0, 0, 0.5f});
    engine.RunFrame(kFrame);
    // Most of the 0.5 shove must survive the frame. An agent that wrote its own earlier position
    // back would undo it and leave z near 0.
    EXPECT_GT(agent.transform().Position().z, 0.3f);
    agent.transform().SetPosition({-10, 0, 12});
    engine.RunFrame(kFrame);
    // The agent may already have taken one step from the teleport point, hence the 0.2.
    EXPECT_LT(Flat(agent.transform().Position(), {-10, 0, 12}), 0.2f);
    EXPECT_TRUE(agent.HasPath());
    // Nothing stands in the way on the square, so a path planned anew from (-10, 12) is as long as
    // the straight line, about 23.3. A path kept from before the teleport would not match.
    EXPECT_NEAR(agent.RemainingDistance(), Flat(agent.transform().Position(), goal), 0.1f);
    ASSERT_TRUE(RunUntil([&] { return agent.RemainingDistance() == 0; }, 10));
    EXPECT_LT(Flat(agent.transform().Position(), goal), 0.06f);
}

TEST_F(NavMeshAgentTest, AgentsEnabledBeforeTheBakeArePlannedByIt) {
    NavMeshAgent& agent = MakeAgent({-10, 0, 0});
    EXPECT_FALSE(agent.IsOnNavMesh());
    // Succeeds without a mesh: the request is stored and stays pending. Bake then places the agent
    // and plans the path itself, with no frame needed.
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), kInf);
    ASSERT_TRUE(nav.Bake(Square()));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    EXPECT_NEAR(agent.RemainingDistance(), 20, 0.05f);
}

TEST_F(NavMeshAgentTest, SpeedAndPlacementFieldsApplyOnTheNextStep) {
    ASSERT_TRUE(nav.Bake(Square()));
    NavMeshAgent& agent = MakeAgent({-15, 0, 0});
    // High enough for a change of speed to be over within the frames waited: from 3.5 to 7 at 100
    // takes about 0.035 seconds.
    agent.acceleration = 100;
    ASSERT_TRUE(agent.SetDestination({15, 0, 0}));
    Frames(30);
    // Runs one frame and returns the x speed over it, so each call also moves the walk on by a
    // frame.
    auto stride = [&] {
        const float x = agent.transform().Position().x;
        engine.RunFrame(kFrame);
        return (agent.transform().Position().x - x) / kFrame;
    };
    // No speed was set before this, so 3.5 is the agent's default.
    EXPECT_NEAR(stride(), 3.5f, 0.05f);
    agent.speed = 7;
    Frames(10);
    EXPECT_NEAR(stride(), 7.0f, 0.05f);
    agent.baseOffset = 1;
    engine.RunFrame(kFrame);
    EXPECT_NEAR(agent.transform().Position().y, 1, 0.05f);
}

TEST_F(NavMeshAgentTest, UpdateFlagsChooseWhatTheAgentDrives) {
    ASSERT_TRUE(nav.Bake(Square()));
    NavMeshAgent& still = MakeAgent({-10, 0, 0}, "still");
    // The simulated agent still walks, but its object is left where it stands. NextPosition shows
    // the walk, the transform does not.
    still.updatePosition = false;
    NavMeshAgent& turning = MakeAgent({-10, 0, 5}, "turning");
    turning.updateRotation = true;
    // Facing -z from the initial +z is a half turn, which takes a quarter of a second at 720
    // degrees per second.
    turning.angularSpeed = 720;
    ASSERT_TRUE(still.SetDestination({10, 0, 0}));
    ASSERT_TRUE(turning.SetDestination({-10, 0, -5}));
    Frames(30);
    EXPECT_TRUE(Near(still.transform().Position(), {-10, 0, 0}, 1e-3f));
    EXPECT_GT(still.NextPosition().x, -9.0f);
    // Walking toward -z: its forward turned to face it. The other keeps its rotation.
    EXPECT_TRUE(Near(turning.transform().Forward(), {0, 0, -1}, 0.05f));
    EXPECT_TRUE(Near(still.transform().Forward(), {0, 0, 1}, 1e-5f));
}

TEST_F(NavMeshAgentTest, AgentsMeetingHeadOnStepAsideBeforeTheyTouch) {
    ASSERT_TRUE(nav.Bake(Square()));
    NavMeshAgent& east = MakeAgent({-6, 0, 0}, "east");
    NavMeshAgent& west = MakeAgent({6, 0, 0}, "west");
    ASSERT_TRUE(east.SetDestination({6, 0, 0}));
    ASSERT_TRUE(west.SetDestination({-6, 0, 0}));
    // Keeps the smallest gap seen after any frame. Checking only the end would miss a brush in the
    // middle, where the two meet on the same line.
    float closest = kInf;
    const bool arrived = RunUntil(
        [&] {
            closest = std::min(closest, Flat(east.transform().Position(), west.transform().Position()));
            return east.RemainingDistance() == 0 && west.RemainingDistance() == 0;
        },
        12);
    EXPECT_TRUE(arrived) << east.RemainingDistance() << " " << west.RemainingDistance();
    // Radii 0.4 each: shoving past each other would bring them to 0.8.
    EXPECT_GT(closest, 0.95f) << closest;
}

TEST_F(NavMeshAgentTest, DestroyedAgentsLeaveTheCrowd) {
    ASSERT_TRUE(nav.Bake(Square()));
    NavMeshAgent& agent = MakeAgent({0, 0, 0});
    // Taken before the destruction, because the agent reference must not be used afterwards, while
    // the object lives on and receives a new agent at the end.
    GameObject& object = agent.gameObject();
    EXPECT_EQ(nav.AgentCount(), 1);
    engine.Destroy(agent);
    engine.RunFrame(kFrame);
    EXPECT_EQ(nav.AgentCount(), 0);
    EXPECT_EQ(object.GetComponent<NavMeshAgent>(), nullptr);
    object.AddComponent<NavMeshAgent>();
    EXPECT_EQ(nav.AgentCount(), 1);
}

}  // namespace
}  // namespace hc
