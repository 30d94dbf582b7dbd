// The third-person mover on a box floor: walking to a target, jumping, sprinting, leaving the body
// alone where an agent, a kinematic body or a disabled mover says so, and a body an agent carries.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "PackageFixture.h"
#include "platform/anim/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavBakeGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationService.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace hc::test {
namespace {

class Mover : public PackageFixture {
  protected:
    Mover() {
        Floor();
        controller->AddFloat("Forward");
        controller->AddFloat("Turn");
        controller->AddFloat("Jump");
        controller->AddFloat("JumpLeg");
        controller->AddBool("Crouch");
        controller->AddBool("OnGround", true);
        controller->AddState("Grounded", PoseClip{});
    }

    ThirdPersonCharacter& Character(Vector3 at = {0, 0.02f, 0}, bool interpolated = false) {
        GameObject& o = engine.CreateGameObject("Walker");
        o.transform().SetPosition(at);
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.height = 1.8f;
        capsule.radius = 0.3f;
        capsule.center = {0, 0.9f, 0};
        auto& body = o.AddComponent<Rigidbody>();
        body.mass = 70;
        body.constraints = RigidbodyConstraints::FreezeRotation;
        if (interpolated) body.interpolation = RigidbodyInterpolation::Interpolate;
        o.AddComponent<Animator>().controller = controller;
        return o.AddComponent<ThirdPersonCharacter>();
    }

    // Moves toward `target` every step for `frames` steps.
    void WalkToward(ThirdPersonCharacter& mover, Vector3 target, int frames) {
        for (int i = 0; i < frames; ++i) {
            Vector3 to = target - mover.transform().Position();
            to.y = 0;
            mover.Move(Vec::ClampMagnitude(to, 1), false, false);
            Step();
        }
    }

    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>("mover");
};

TEST_F(Mover, TurnsAndWalksToATargetBehindIt) {
    ThirdPersonCharacter& mover = Character();
    Step();
    const Vector3 target{-6, 0, -8};  // behind and to the left: it has to turn first
    WalkToward(mover, target, 25);
    Animator* animator = mover.gameObject().GetComponent<Animator>();
    EXPECT_GT(animator->GetFloat("Forward"), 0.5f);
    EXPECT_TRUE(animator->GetBool("OnGround"));
    EXPECT_LT(Vec::Angle(mover.transform().Forward(), Vec::Normalize(target)), 20.0f);
    WalkToward(mover, target, 250);
    Vector3 p = mover.transform().Position();
    EXPECT_LT(Vec::Distance({p.x, 0, p.z}, target), 0.6f);
    EXPECT_NEAR(p.y, 0, 0.05f);
    EXPECT_TRUE(mover.IsGrounded());
}

// The player's body is interpolated and the mover turns it in every physics step; turning must not
// cost it its motion, whatever the frame time. A half turn takes the mover itself about 0.6 s to
// finish, so by 0.5 s it walks at most of its speed, and at all of it soon after.
TEST_F(Mover, WalksOffAtSpeedAfterATurnAtAnyFrameTime) {
    struct Case {
        float turn;
        float shareBy05s;  // of the walking speed, at 0.5 s
    };
    for (float frameTime : {1.0f / 60, 1.0f / 50, 1.0f / 30}) {
        for (Case c : {Case{90, 0.9f}, Case{180, 0.7f}}) {
            SCOPED_TRACE(testing::Message() << "frame " << frameTime << " s, turn " << c.turn);
            ThirdPersonCharacter& mover = Character({0, 0.02f, 0}, true);
            for (int i = 0; i < 10; ++i) engine.RunFrame(frameTime);
            const Vector3 heading = Rot::AngleAxis(c.turn, Vec::kUp) * Vec::kForward;
            const Vector3 start = mover.transform().Position();
            const double t0 = engine.time().time;
            // Shown distance along the heading, each frame; speeds are taken over 0.1 s.
            std::vector<std::pair<double, float>> shown{{0.0, 0.0f}};
            auto speedAt = [&](double at) {
                auto end =
                    std::find_if(shown.begin(), shown.end(), [&](auto& s) { return s.first >= at - 1e-6; });
                auto begin = std::find_if(shown.begin(), shown.end(),
                                          [&](auto& s) { return s.first >= at - 0.1 - 1e-6; });
                return (end->second - begin->second) / static_cast<float>(end->first - begin->first);
            };
            while (engine.time().time - t0 < 1.0 - 1e-6) {
                mover.Move(heading, false, false);
                engine.RunFrame(frameTime);
                shown.emplace_back(engine.time().time - t0,
                                   Vec::Dot(mover.transform().Position() - start, heading));
            }
            EXPECT_GE(speedAt(0.5), c.shareBy05s * mover.moveSpeed);
            EXPECT_GE(speedAt(1.0), 0.95f * mover.moveSpeed);
            EXPECT_LT(Vec::Angle(mover.transform().Forward(), heading), 3.0f);
            engine.Destroy(mover.gameObject());
            engine.RunFrame(frameTime);
        }
    }
}

TEST_F(Mover, JumpsAndLandsAgain) {
    ThirdPersonCharacter& mover = Character();
    Step(5);
    mover.Move(Vec::kZero, false, true);
    float highest = 0;
    bool leftGround = false;
    for (int i = 0; i < 100; ++i) {
        Step();
        highest = std::max(highest, mover.transform().Position().y);
        leftGround = leftGround || !mover.IsGrounded();
    }
    EXPECT_TRUE(leftGround);
    EXPECT_GT(highest, 0.8f);  // 6 m/s against twice the gravity
    EXPECT_LT(highest, 1.3f);
    EXPECT_TRUE(mover.IsGrounded());
    EXPECT_NEAR(mover.transform().Position().y, 0, 0.05f);
}

TEST_F(Mover, ABodyWithGravityOffFloatsWhileAirborne) {
    ThirdPersonCharacter& mover = Character({0, 5, 0});
    auto* body = mover.gameObject().GetComponent<Rigidbody>();
    body->useGravity = false;  // as a swimmer's is
    for (int i = 0; i < 50; ++i) {
        mover.Move(Vec::kForward, false, false);
        Step();
    }
    EXPECT_FALSE(mover.IsGrounded());
    EXPECT_NEAR(mover.transform().Position().y, 5, 0.01f);
}

TEST_F(Mover, SpeedMultiplierScalesTheWalk) {
    ThirdPersonCharacter& normal = Character({0, 0.02f, 0});
    ThirdPersonCharacter& sprinter = Character({5, 0.02f, 0});
    sprinter.moveSpeedMultiplier = 1.5f;
    Step(5);
    for (int i = 0; i < 100; ++i) {
        normal.Move(Vec::kForward, false, false);
        sprinter.Move(Vec::kForward, false, false);
        Step();
    }
    const float walked = normal.transform().Position().z, sprinted = sprinter.transform().Position().z;
    EXPECT_NEAR(walked, 2 * normal.moveSpeed, 0.5f);
    EXPECT_NEAR(sprinted / walked, 1.5f, 0.05f);
}

TEST_F(Mover, StopsWhenMovesStopComing) {
    ThirdPersonCharacter& mover = Character();
    Step(5);
    WalkToward(mover, {0, 0, 50}, 50);
    const float z = mover.transform().Position().z;
    Step(50);
    EXPECT_LT(mover.transform().Position().z - z, 1.5f);
    EXPECT_LT(std::abs(mover.gameObject().GetComponent<Rigidbody>()->velocity.z), 0.05f);
}

TEST_F(Mover, LeavesThePositionAloneWhereItMustNot) {
    struct Case {
        const char* what;
        bool agent, kinematic, disabled;
        bool turns;
    };
    const Case cases[] = {
        {"agent carries it", true, false, false, true},
        {"kinematic body", false, true, false, false},
        {"mover disabled", false, false, true, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThirdPersonCharacter& mover = Character({x, 0.02f, 0});
        x += 4;
        if (c.agent) mover.gameObject().AddComponent<NavMeshAgent>();
        mover.gameObject().GetComponent<Rigidbody>()->isKinematic = c.kinematic;
        Step(3);
        mover.SetEnabled(!c.disabled);
        const Vector3 start = mover.transform().Position();
        for (int i = 0; i < 50; ++i) {
            mover.Move(Vec::kRight, false, true);
            Step();
        }
        Vector3 moved = mover.transform().Position() - start;
        EXPECT_LT(Vec::Magnitude(moved), 0.05f);
        EXPECT_EQ(Vec::Angle(mover.transform().Forward(), Vec::kRight) < 10, c.turns);
    }
}

// A baked mesh never lies exactly on the colliders it came from; here it floats 5 cm above the floor.
// An agent walking a character to and fro there for half a minute, at the game's frame time, keeps
// its speed: the body, put back on the mesh by the agent every frame, must not pick up a fall of its
// own meanwhile (a fall fast enough would look to the agent like the character being carried off),
// nor while it stands with its mover switched off.
TEST_F(Mover, AnAgentCarriesItsCharacterAtSpeedOverMeshAboveTheFloor) {
    auto& nav = engine.AddService<NavigationService>();
    nav.ClearGeometrySources();
    nav.bakeSettings.tileSize = 16;
    NavBakeGeometry mesh;
    mesh.AddBox({0, -0.45f, 0}, {20, 0.5f, 20}, kIdentity, 1);
    ASSERT_TRUE(nav.Bake(mesh));
    ThirdPersonCharacter& mover = Character({-10, 0.05f, 0}, true);
    auto& agent = mover.gameObject().AddComponent<NavMeshAgent>();
    agent.speed = 2.2f;
    agent.stoppingDistance = 1;
    auto* body = mover.gameObject().GetComponent<Rigidbody>();
    float fastestFall = 0;
    for (int leg = 0; leg < 4; ++leg) {
        SCOPED_TRACE(testing::Message() << "leg " << leg);
        const Vector3 end{leg % 2 == 0 ? 10.0f : -10.0f, 0, 0};
        ASSERT_TRUE(agent.SetDestination(end));
        // 19 m at 2.2 m/s: about 9 s with the start and the braking.
        bool arrived = false;
        for (int i = 0; i < 11 * 60 && !arrived; ++i) {
            mover.Move(agent.DesiredVelocity() / agent.speed, false, false);
            engine.RunFrame(1.0f / 60);
            fastestFall = std::max(fastestFall, -body->velocity.y);
            arrived = agent.RemainingDistance() <= agent.stoppingDistance;
        }
        EXPECT_TRUE(arrived) << "stopped at x " << mover.transform().Position().x;
    }
    // Standing with the mover off, as an officer does while shooting, the agent still holds the body.
    mover.SetEnabled(false);
    for (int i = 0; i < 20 * 60; ++i) {
        engine.RunFrame(1.0f / 60);
        fastestFall = std::max(fastestFall, -body->velocity.y);
    }
    EXPECT_LT(fastestFall, 1.0f);
}

}  // namespace
}  // namespace hc::test
