/*
 * Checks the vector helpers against hand-computed results, with no engine or fixture, so the tests
 * share no state and can run in any order. Results that involve rounding are mostly compared
 * within a tolerance, while cutoffs, clamps and landings are compared exactly, because there the
 * helper must return the zero, the bound or the input itself.
 */
#include <gtest/gtest.h>

#include "platform/math/MathAssertions.h"
#include "platform/math/Mathf.h"

namespace hc {
namespace {

using test::VecNear;

TEST(VecTest, NormalizeGivesZeroForTinyVectors) {
    EXPECT_TRUE(VecNear(Vec::Normalize({3, 0, 4}), {0.6f, 0, 0.8f}));
    EXPECT_EQ(Vec::Normalize({1e-6f, 0, 0}), Vec::kZero);
    EXPECT_EQ(Vec::Normalize(Vec::kZero), Vec::kZero);
}

TEST(VecTest, MoveTowardsLandsExactly) {
    const Vector3 target{1, 2, 2};
    // The target has length 3, so a step of 1 covers one third of each component.
    EXPECT_TRUE(VecNear(Vec::MoveTowards(Vec::kZero, target, 1), {1.0f / 3, 2.0f / 3, 2.0f / 3}));
    EXPECT_EQ(Vec::MoveTowards(Vec::kZero, target, 3), target);
    Vector3 p = Vec::kZero;
    // Four steps of 0.7 cover 2.8 of the 3 units; the fifth has about 0.2 left and must end on the
    // target itself, with no rounding residue.
    for (int i = 0; i < 5; ++i) p = Vec::MoveTowards(p, target, 0.7f);
    EXPECT_EQ(p, target);
}

TEST(VecTest, SmoothDampIsPerComponentWithOneVelocity) {
    const Vector3 target{10, -4, 2};
    Vector3 velocity{1, 0, -1};
    const Vector3 out = Vec::SmoothDamp(Vec::kZero, target, velocity, 0.5f, 0.1f);
    for (int i = 0; i < 3; ++i) {
        // The scalar call updates v through its reference, so v has to restart from the vector's
        // initial component on each pass.
        float v = i == 0 ? 1.0f : (i == 1 ? 0.0f : -1.0f);
        EXPECT_FLOAT_EQ(out[i], Mathf::SmoothDamp(0, target[i], v, 0.5f, 0.1f)) << i;
        EXPECT_FLOAT_EQ(velocity[i], v) << i;
    }
}

TEST(VecTest, SmoothDampSnapsOnOvershootAndIsSafeAtZeroDelta) {
    Vector3 velocity{100, 0, 0};
    EXPECT_EQ(Vec::SmoothDamp({9.99f, 0, 0}, {10, 0, 0}, velocity, 1.0f, 0.1f), Vector3(10, 0, 0));
    EXPECT_EQ(velocity, Vec::kZero);

    velocity = {1, 2, 3};
    EXPECT_EQ(Vec::SmoothDamp({1, 1, 1}, {5, 5, 5}, velocity, 0.3f, 0.0f), Vector3(1, 1, 1));
    EXPECT_EQ(velocity, Vector3(1, 2, 3));
}

TEST(VecTest, LerpClampsFactor) {
    EXPECT_TRUE(VecNear(Vec::Lerp(Vec::kZero, {2, 4, 6}, 0.5f), {1, 2, 3}));
    EXPECT_EQ(Vec::Lerp(Vec::kZero, {2, 4, 6}, 3.0f), Vector3(2, 4, 6));
    EXPECT_EQ(Vec::Lerp(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 0.5f), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Vec::Lerp(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, -2.0f), (Color{0, 0, 0, 0}));
}

TEST(VecTest, AngleBetweenDirections) {
    const struct {
        Vector3 from, to;
        float degrees;
    } cases[] = {
        {Vec::kRight, Vec::kUp, 90},  {Vec::kRight, Vec::kLeft, 180}, {Vec::kRight, {5, 0, 0}, 0},
        {Vec::kRight, {1, 1, 0}, 45}, {Vec::kZero, Vec::kUp, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vec::Angle(c.from, c.to), c.degrees, 1e-4f) << test::Show(c.from) << test::Show(c.to);
    }
}

TEST(VecTest, ClampMagnitudeAndProjectOnPlane) {
    EXPECT_TRUE(VecNear(Vec::ClampMagnitude({3, 0, 4}, 2.5f), {1.5f, 0, 2}));
    EXPECT_EQ(Vec::ClampMagnitude({1, 0, 0}, 2), Vector3(1, 0, 0));
    // The normal has length 2, so the dot product 4 has to be divided by the squared length 4;
    // that removes exactly y = 2.
    EXPECT_TRUE(VecNear(Vec::ProjectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3}));
    EXPECT_EQ(Vec::ProjectOnPlane({1, 2, 3}, Vec::kZero), Vector3(1, 2, 3));
}

TEST(VecTest, ApproxEqualUsesDifferenceLength) {
    EXPECT_TRUE(Vec::ApproxEqual({1, 0, 0}, {1.000005f, 0, 0}));
    EXPECT_FALSE(Vec::ApproxEqual({1, 0, 0}, {1.00002f, 0, 0}));
    EXPECT_FLOAT_EQ(Vec::Distance({1, 1, 1}, {1, 4, 5}), 5);
    EXPECT_FLOAT_EQ(Vec::SqrMagnitude({1, 2, 2}), 9);
    EXPECT_EQ(Vec::Cross(Vec::kUp, Vec::kForward), Vec::kRight);
}

}  // namespace
}  // namespace hc
