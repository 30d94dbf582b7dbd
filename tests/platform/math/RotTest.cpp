/*
 * Pins down the rotation conventions of Rot: axis directions, the order of Euler angles, and
 * behaviour where the maths degenerates. Most tests loop over a table, build a quaternion, and
 * check it either by rotating a known vector or by comparing it with another rotation. Since q and
 * -q are the same rotation, comparisons go through SameRotation, and plain equality is kept for
 * results that must be exact. Degenerate input, such as zero vectors or looking straight up, must
 * still give finite, usable rotations.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/MathAssertions.h"
#include "platform/math/Mathf.h"

namespace hc {
namespace {

using test::AngleNear;
using test::SameRotation;
using test::VecNear;

TEST(RotTest, EulerFollowsEngineConventionsAndOrder) {
    // Angles apply as roll (z), then pitch (x), then yaw (y). For {0, 90, 90}, roll takes right to
    // up and yaw leaves up alone, so the result is up. With yaw first, right would turn to
    // backward, and roll would leave it there.
    const struct {
        Vector3 euler, input, expected;
    } cases[] = {
        {{0, 90, 0}, Vec::kForward, Vec::kRight},             // yaw turns +z toward +x
        {{30, 0, 0}, Vec::kForward, {0, -0.5f, 0.8660254f}},  // pitch tilts forward down
        {{0, 0, 90}, Vec::kRight, Vec::kUp},
        {{0, 90, 90}, Vec::kRight, Vec::kUp},       // roll before yaw
        {{90, 90, 0}, Vec::kUp, Vec::kRight},       // pitch before yaw
        {{90, 0, 90}, Vec::kRight, Vec::kForward},  // roll before pitch
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(VecNear(Rot::Rotate(Rot::Euler(c.euler), c.input), c.expected)) << test::Show(c.euler);
    }
}

TEST(RotTest, ToEulerReadsEachAngleInZeroTo360) {
    // Pitch stays within 90 degrees either way here, so each angle comes back as given and only
    // wrapped: -135 reads 225, -80 reads 280.
    const struct {
        Vector3 euler, expected;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{45, -135, 170}, {45, 225, 170}},
        {{-80, 300, -45}, {280, 300, 315}},
        {{0, 720 + 15, 0}, {0, 15, 0}},
    };
    for (const auto& c : cases) {
        const Quaternion q = Rot::Euler(c.euler);
        const Vector3 read = Rot::ToEuler(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(read[i], 0.0f);
            EXPECT_LT(read[i], 360.0f);
            EXPECT_TRUE(AngleNear(read[i], c.expected[i])) << test::Show(c.euler) << " axis " << i;
        }
        // Also checks the three angles together, by rebuilding the rotation from them.
        EXPECT_TRUE(SameRotation(Rot::Euler(read), q));
    }
    EXPECT_NEAR(Rot::ToEuler(Rot::Euler(-10, 0, 0)).x, 350.0f, 1e-3f);
}

TEST(RotTest, ToEulerFoldsRollIntoYawAtGimbalLock) {
    // Only the sum or difference of yaw and roll is defined here, so roll reads 0 and yaw takes it
    // all: 30 - 20 = 10 looking down, 10 + 50 = 60 looking up.
    const struct {
        Vector3 euler, expected;
    } cases[] = {
        {{90, 30, 20}, {90, 10, 0}},    // looking down, yaw and roll share an axis: yaw - roll
        {{-90, 10, 50}, {270, 60, 0}},  // looking up: yaw + roll
    };
    for (const auto& c : cases) {
        const Quaternion q = Rot::Euler(c.euler);
        const Vector3 read = Rot::ToEuler(q);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(std::isfinite(read[i]));
            EXPECT_TRUE(AngleNear(read[i], c.expected[i], 0.01f)) << test::Show(c.euler) << " axis " << i;
        }
        EXPECT_TRUE(SameRotation(Rot::Euler(read), q));
    }
}

TEST(RotTest, LookRotationKeepsUpNearWorldUp) {
    EXPECT_EQ(Rot::LookRotation(Vec::kZero), kIdentity);
    EXPECT_TRUE(SameRotation(Rot::LookRotation(Vec::kForward), kIdentity));
    EXPECT_TRUE(SameRotation(Rot::LookRotation(Vec::kRight), Rot::Euler(0, 90, 0)));
    // The second argument is the up hint. Pointing it to the right rolls the view by -90 while
    // forward stays put.
    EXPECT_TRUE(SameRotation(Rot::LookRotation(Vec::kForward, Vec::kRight), Rot::Euler(0, 0, -90)));

    const Vector3 dir = Vec::Normalize({1, -1, 2});
    // The direction is passed with length 3 to show that it need not be normalised.
    const Quaternion q = Rot::LookRotation(dir * 3.0f);
    EXPECT_TRUE(VecNear(Rot::Rotate(q, Vec::kForward), dir));
    // A level right vector together with an up vector of positive height means that no roll was
    // introduced.
    EXPECT_NEAR(Rot::Rotate(q, Vec::kRight).y, 0.0f, 1e-6f);
    EXPECT_GT(Rot::Rotate(q, Vec::kUp).y, 0.0f);
}

TEST(RotTest, LookRotationAlongUpStaysFinite) {
    // Forward parallel to up leaves no sideways direction from a cross product. In the last case
    // the tiny horizontal part still decides the yaw: atan2(3, 1) is 71.565 degrees.
    const struct {
        Vector3 forward;
        Quaternion expected;
    } cases[] = {
        {Vec::kDown, Rot::Euler(90, 0, 0)},
        {Vec::kUp, Rot::Euler(-90, 0, 0)},
        {Vec::Normalize({3e-5f, -1, 1e-5f}), Rot::Euler(90, 71.565f, 0)},  // barely off vertical
    };
    for (const auto& c : cases) {
        const Quaternion q = Rot::LookRotation(c.forward * 2.0f);
        ASSERT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
        EXPECT_TRUE(SameRotation(q, c.expected));
        EXPECT_TRUE(VecNear(Rot::Rotate(q, Vec::kForward), c.forward));
    }
}

TEST(RotTest, InterpolationTakesShorterArcAndClamps) {
    const Quaternion a = kIdentity;
    const Quaternion b = Rot::Euler(0, 90, 0);
    // Slerp and Lerp share a signature, so a function pointer runs both through the same cases.
    // The target -b is the same rotation as b with the opposite sign; without flipping it, the
    // blend would go the long way round.
    const struct {
        Quaternion (*interpolate)(const Quaternion&, const Quaternion&, float);
        Quaternion to;
        float t;
        Quaternion expected;
    } cases[] = {
        {Rot::Slerp, b, 0.5f, Rot::Euler(0, 45, 0)},
        {Rot::Slerp, -b, 0.5f, Rot::Euler(0, 45, 0)},
        {Rot::Slerp, b, 2.0f, b},
        {Rot::Slerp, b, -1.0f, a},
        {Rot::Lerp, b, 0.5f, Rot::Euler(0, 45, 0)},
        {Rot::Lerp, -b, 0.5f, Rot::Euler(0, 45, 0)},
        {Rot::Lerp, b, 2.0f, b},
        {Rot::Lerp, b, -1.0f, a},
    };
    for (const auto& c : cases) {
        const Quaternion q = c.interpolate(a, c.to, c.t);
        EXPECT_TRUE(SameRotation(q, c.expected)) << "t " << c.t;
        // A straight blend of two unit quaternions is shorter than 1, so Lerp has to normalise its
        // result.
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
    }
}

TEST(RotTest, RotateTowardsStepsAndLandsExactly) {
    const Quaternion to = Rot::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Rot::RotateTowards(kIdentity, to, 30), Rot::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Rot::RotateTowards(kIdentity, -to, 30), Rot::Euler(0, 30, 0)));
    // A step that reaches the target must return it bit for bit, not a value computed close to it.
    EXPECT_EQ(Rot::RotateTowards(kIdentity, to, 90), to);
    EXPECT_EQ(Rot::RotateTowards(kIdentity, to, 200), to);

    Quaternion q = kIdentity;
    // Three steps reach 75 degrees; the fourth has only 15 left, less than the step of 25, and
    // lands on the target.
    for (int i = 0; i < 4; ++i) q = Rot::RotateTowards(q, to, 25);
    EXPECT_EQ(q, to);
}

TEST(RotTest, AngleAndApproxEqualIgnoreSign) {
    const Quaternion q = Rot::Euler(20, 40, 60);
    EXPECT_TRUE(Rot::ApproxEqual(q, -q));
    EXPECT_TRUE(Rot::ApproxEqual(q, q));
    EXPECT_FALSE(Rot::ApproxEqual(q, Rot::Euler(20, 40.5f, 60)));
    EXPECT_NEAR(Rot::Angle(q, -q), 0.0f, 1e-3f);
    EXPECT_NEAR(Rot::Angle(kIdentity, Rot::Euler(0, 90, 0)), 90.0f, 1e-4f);
    // A turn of 270 degrees is 90 the other way, and Angle reports the smaller one.
    EXPECT_NEAR(Rot::Angle(kIdentity, Rot::Euler(0, 270, 0)), 90.0f, 1e-4f);
    // The cosine of half this angle rounds to 1 in float, so an arc cosine of the dot product
    // would return 0 and miss the tolerance.
    EXPECT_NEAR(Rot::Angle(kIdentity, Rot::Euler(0, 0.01f, 0)), 0.01f, 1e-4f);
    EXPECT_NEAR(Rot::Dot(kIdentity, q), q.w, 1e-7f);
}

TEST(RotTest, FromToRotationMapsDirections) {
    // The inputs need not be unit length; the check normalises both sides. For opposite directions
    // the cross product is zero, so an axis has to be chosen some other way.
    const struct {
        Vector3 from, to;
    } cases[] = {
        {Vec::kForward, Vec::kRight}, {Vec::kForward, {1, 1, 1}},
        {Vec::kForward, Vec::kBack},  // opposite: any half turn will do
        {Vec::kRight, Vec::kLeft},    {{0, 2, 0}, Vec::kDown},
    };
    for (const auto& c : cases) {
        const Quaternion q = Rot::FromToRotation(c.from, c.to);
        EXPECT_TRUE(VecNear(Rot::Rotate(q, Vec::Normalize(c.from)), Vec::Normalize(c.to)))
            << test::Show(c.from) << " -> " << test::Show(c.to);
    }
    EXPECT_EQ(Rot::FromToRotation(Vec::kZero, Vec::kUp), kIdentity);
}

TEST(RotTest, AngleAxisAndInverse) {
    // The axis has length 5 and must be normalised, or the quaternion would not be a pure
    // rotation.
    const Quaternion q = Rot::AngleAxis(90, {0, 5, 0});
    EXPECT_TRUE(SameRotation(q, Rot::Euler(0, 90, 0)));
    EXPECT_TRUE(VecNear(Rot::Rotate(Rot::Inverse(q), Vec::kRight), Vec::kForward));
    EXPECT_TRUE(SameRotation(q * Rot::Inverse(q), kIdentity));
    // A zero axis has no direction to turn about, so the result is the identity whatever the
    // angle.
    EXPECT_EQ(Rot::AngleAxis(45, Vec::kZero), kIdentity);
}

}  // namespace
}  // namespace hc
