/*
 * Checks the conventions and arithmetic of single transforms and of parent chains: axis
 * directions, Euler angles, conversion between local and world space, reparenting and relative
 * moves. The expected values are worked out by hand from yaw turning +z toward +x and from a
 * parent applying scale, then rotation, then translation. A sign or order change in the transform
 * code therefore shows up here as a wrong coordinate or angle.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/math/MathAssertions.h"
#include "platform/math/Mathf.h"

namespace hc::test {
namespace {

class TransformTest : public EngineFixture {
  protected:
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return engine.CreateGameObject(name, parent).transform();
    }
};

TEST_F(TransformTest, AxesFollowTheEngineConventions) {
    Transform& t = Make("t");
    EXPECT_TRUE(VecNear(t.Forward(), Vec::kForward));
    t.SetEulerAngles({0, 90, 0});  // yaw turns +z toward +x
    EXPECT_TRUE(VecNear(t.Forward(), Vec::kRight));
    EXPECT_TRUE(VecNear(t.Right(), Vec::kBack));
    t.SetEulerAngles({30, 0, 0});  // positive pitch tilts the forward axis down
    EXPECT_TRUE(VecNear(t.Forward(), {0, -0.5f, 0.8660254f}));
    EXPECT_TRUE(VecNear(t.Up(), {0, 0.8660254f, 0.5f}));
    // A positive roll lifts the right axis toward up.
    t.SetEulerAngles({0, 0, 90});
    EXPECT_TRUE(VecNear(t.Right(), Vec::kUp));
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    Transform& parent = Make("parent");
    Transform& t = Make("t", &parent);
    const struct {
        Vector3 set, read;
    } cases[] = {
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{10, 370, -30}, {10, 10, 330}},
    };
    // The parent still has no rotation here, so world angles equal the local ones. Zero is allowed
    // but 360 is not: a full turn has to read back as 0.
    for (const auto& c : cases) {
        t.SetEulerAngles(c.set);
        const Vector3 world = t.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(world[i], 0.0f);
            EXPECT_LT(world[i], 360.0f);
        }
        EXPECT_TRUE(VecNear(world, c.read, 1e-3f)) << Show(world);
    }
    parent.SetEulerAngles({0, 90, 0});
    t.SetLocalEulerAngles({0, -100, 0});
    // The parent's 90 plus the local -100 gives -10, which reads as 350 in world space. The local
    // angle alone wraps to 260.
    EXPECT_TRUE(AngleNear(t.EulerAngles().y, 350));
    EXPECT_TRUE(AngleNear(t.LocalEulerAngles().y, 260));
}

TEST_F(TransformTest, PointsRoundTripThroughNestedPoses) {
    Transform& root = Make("root");
    root.SetPosition({10, 0, -5});
    root.SetEulerAngles({0, 90, 0});
    root.SetLocalScale({2, 2, 2});
    Transform& arm = Make("arm", &root);
    arm.SetLocalPosition({0, 1, 1});
    arm.SetLocalEulerAngles({30, 0, 15});
    // The uneven scale would expose an inverse that undoes scale and rotation in the wrong order.
    arm.SetLocalScale({1, 0.5f, 3});

    // By hand: the root maps a local point p to (10, 0, -5) + yaw90(2 p).
    EXPECT_TRUE(VecNear(root.TransformPoint({0, 0, 1}), {12, 0, -5}));
    // The arm's local (0, 1, 1) scales to (0, 2, 2), the yaw turns that into (2, 2, 0), and adding
    // (10, 0, -5) gives (12, 2, -5).
    EXPECT_TRUE(VecNear(arm.Position(), {12, 2, -5}));
    EXPECT_TRUE(VecNear(root.InverseTransformPoint({12, 2, -5}), {0, 1, 1}));
    EXPECT_TRUE(VecNear(root.TransformDirection(Vec::kForward), Vec::kRight));  // rotation only, no scale
    for (const Vector3& p : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-4, 0.5f, 7}}) {
        EXPECT_TRUE(VecNear(arm.InverseTransformPoint(arm.TransformPoint(p)), p, 1e-4f)) << Show(p);
        EXPECT_TRUE(VecNear(arm.TransformPoint(arm.InverseTransformPoint(p)), p, 1e-4f)) << Show(p);
        EXPECT_TRUE(VecNear(arm.InverseTransformDirection(arm.TransformDirection(p)), p, 1e-4f)) << Show(p);
    }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessToldOtherwise) {
    Transform& seat = Make("seat");
    seat.SetPosition({5, 1, 5});
    seat.SetEulerAngles({0, 45, 0});
    seat.SetLocalScale({2, 2, 2});
    Transform& player = Make("player");
    player.SetPosition({6, 1, 5});
    player.SetEulerAngles({0, 90, 0});
    // Saved before any reparenting, as the reference for both the attach and the detach below.
    const Quaternion rotation = player.Rotation();

    player.SetParent(&seat);
    EXPECT_EQ(player.Parent(), &seat);
    EXPECT_EQ(seat.GetChild(0), &player);
    EXPECT_TRUE(VecNear(player.Position(), {6, 1, 5}, 1e-5f));
    EXPECT_TRUE(SameRotation(player.Rotation(), rotation));
    // The world size stays 1 under a parent scaled by 2, so the local scale has to become 0.5.
    EXPECT_TRUE(VecNear(player.LossyScale(), Vec::kOne));
    // World yaw 90 less the seat's 45 leaves 45.
    EXPECT_TRUE(AngleNear(player.LocalEulerAngles().y, 45));

    seat.SetPosition({0, 0, 0});  // the child follows its parent
    // The player was 1 unit along +x from the seat, and that offset is kept when only the seat's
    // position changes.
    EXPECT_TRUE(VecNear(player.Position(), {1, 0, 0}, 1e-5f));

    player.SetParent(nullptr);  // detach, keeping the pose
    EXPECT_EQ(seat.ChildCount(), 0);
    EXPECT_TRUE(VecNear(player.Position(), {1, 0, 0}, 1e-5f));
    EXPECT_TRUE(SameRotation(player.Rotation(), rotation));

    Transform& marker = Make("marker");
    marker.SetLocalPosition({0, 2, 0});
    marker.SetParent(&seat, false);  // keeps the local pose instead
    // The kept local height of 2 is doubled by the seat's scale. The seat's yaw does not affect a
    // point on the y axis.
    EXPECT_TRUE(VecNear(marker.Position(), {0, 4, 0}));
}

TEST_F(TransformTest, MovesAndTurnsInItsOwnFrame) {
    Transform& t = Make("t");
    t.SetEulerAngles({0, 90, 0});
    t.Translate({0, 0, 0.5f});  // along its own forward, which is world +x
    EXPECT_TRUE(VecNear(t.Position(), {0.5f, 0, 0}));
    t.Rotate({0, -20, 0});
    EXPECT_TRUE(AngleNear(t.EulerAngles().y, 70));
    t.Rotate({30, 0, 0});  // pitches about its own right axis, not the world's
    // The expected value pitches the forward axis by 30 first and then applies the yaw of 70,
    // which is what a turn about the transform's own right axis amounts to.
    EXPECT_TRUE(VecNear(t.Forward(), Rot::Rotate(Rot::Euler(0, 70, 0), {0, -0.5f, 0.8660254f})));

    Transform& blade = Make("blade");
    blade.SetPosition({1, 0, 0});
    blade.RotateAround({0, 0, 0}, Vec::kUp, 90);  // +x turns toward -z about world up
    EXPECT_TRUE(VecNear(blade.Position(), {0, 0, -1}));
    // Going around the pivot also turns the object itself by the same angle.
    EXPECT_TRUE(AngleNear(blade.EulerAngles().y, 90));

    Transform& head = Make("head");
    head.LookAt({0, 0, -10});
    EXPECT_TRUE(VecNear(head.Forward(), Vec::kBack));
    // Facing backward has to come from a half turn about up. Pitching over by 180 degrees would
    // give the same forward axis but leave the head upside down.
    EXPECT_TRUE(VecNear(head.Up(), Vec::kUp));
}

}  // namespace
}  // namespace hc::test
