/*
 * Checks the scalar helpers of Mathf against values worked out by hand, mostly by looping over
 * small tables of cases. EXPECT_FLOAT_EQ allows a few units of rounding, while EXPECT_EQ is kept
 * for results that must be exact, such as landing on a target. The cases concentrate on the edges:
 * wrapping at 180 and 360 degrees, factors outside 0 to 1, zero lengths and overshoot.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Mathf.h"

namespace hc {
namespace {

// Shared by the two tests below; DeltaAngle has no factor, so its table leaves t at 0.
struct AngleCase {
    float a, b, t, expected;
};

TEST(MathfTest, LerpAngleTakesTheShorterWayWithoutRewrapping) {
    // From 350 to 10 the shorter way is +20, so halfway is 360 and the end is 370, not 0 and 10.
    // Factors of 2 and -1 are clamped to the ends. From 0 to 270 the way is -90, so halfway is
    // -45.
    const AngleCase cases[] = {
        {350, 10, 0.5f, 360}, {350, 10, 1, 370},   {350, 10, 2, 370}, {350, 10, -1, 350},
        {10, 350, 0.5f, 0},   {0, 270, 0.5f, -45}, {0, 90, 0.5f, 45},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::LerpAngle(c.a, c.b, c.t), c.expected) << c.a << " -> " << c.b << " at " << c.t;
    }
}

TEST(MathfTest, DeltaAngleWrapsIntoHalfOpenRange) {
    // The range is above -180 up to and including 180. A half turn therefore reads +180 whichever
    // sign it came with, and 181 becomes -179.
    const AngleCase cases[] = {
        {350, 10, 0, 20}, {10, 350, 0, -20}, {0, 180, 0, 180}, {0, -180, 0, 180},
        {0, 540, 0, 180}, {0, 181, 0, -179}, {30, 30, 0, 0},   {-720, 45, 0, 45},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.expected) << c.a << " -> " << c.b;
    }
}

TEST(MathfTest, RepeatStaysInsideHalfOpenRange) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10, 360), 350);
    EXPECT_FLOAT_EQ(Mathf::Repeat(360, 360), 0);
    // Three lengths are added: -725 + 1080 = 355.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-725, 360), 355);
    EXPECT_FLOAT_EQ(Mathf::Repeat(0.5f, 0.25f), 0);
    // A tiny negative would round up to exactly the length.
    const float r = Mathf::Repeat(-1e-8f, 360);
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 360.0f);
}

TEST(MathfTest, ClampAngleWrapsOnceThenClamps) {
    // An angle beyond a full turn moves by 360 once before the limits apply: -400 becomes -40, and
    // -800 becomes -440 even though a second wrap would bring it nearer to zero.
    const struct {
        float angle, min, max, expected;
    } cases[] = {
        {-400, -90, 90, -40}, {400, -90, 90, 40},
        {100, -90, 90, 90},   {-800, -720, 720, -440},  // one wrap only
        {45, 0, 30, 30},      {-30, -90, 90, -30},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
}

TEST(MathfTest, MoveTowardsLandsExactlyOnTarget) {
    const struct {
        float current, target, maxDelta, expected;
    } cases[] = {
        {0, 1, 0.3f, 0.3f}, {0, -1, 0.3f, -0.3f}, {0.95f, 1, 0.1f, 1}, {0.1f, 0.3f, 0.2f, 0.3f}, {5, 5, 0, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected) << c.current;
    }
    // Stepping by a value with no exact float form still ends bit-exactly on the target.
    float x = 0;
    // Ten steps of 0.1 cover the distance on paper; the eleventh makes up for any shortfall from
    // rounding.
    for (int i = 0; i < 11; ++i) x = Mathf::MoveTowards(x, 1.0f, 0.1f);
    EXPECT_EQ(x, 1.0f);
}

TEST(MathfTest, MoveTowardsAngleTurnsTheShorterWay) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 5), 5);
    // The step of 30 exceeds the 20 degrees left, so the result is the target as it was passed in,
    // 10 and not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
}

TEST(MathfTest, SmoothDampMatchesHandComputedStep) {
    // omega 2, x 0.2, e = 1 / 1.22108; v = 4e, out = 10 - 12e.
    float velocity = 0;
    // The factor 12 is the starting distance of 10 plus omega times that distance times the 0.1 s
    // step, which is 2. The result is 10 - 12 / 1.22108, about 0.1726.
    const float out = Mathf::SmoothDamp(0, 10, velocity, 1.0f, 0.1f);
    EXPECT_NEAR(out, 0.17263406f, 1e-5f);
    EXPECT_NEAR(velocity, 3.27578865f, 1e-5f);
}

TEST(MathfTest, SmoothDampSnapsWhenItWouldOvershoot) {
    // A speed of 100 with only 0.01 left to go would shoot past the target. The value snaps to it
    // and the speed is cleared, so the next call does not fly off again.
    float velocity = 100;
    EXPECT_EQ(Mathf::SmoothDamp(9.99f, 10, velocity, 1.0f, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfTest, SmoothDampIsSafeAtZeroDeltaAndZeroSmoothTime) {
    float velocity = 2;
    // With no time passed, both the value and the velocity must come back unchanged.
    EXPECT_EQ(Mathf::SmoothDamp(3, 10, velocity, 0.5f, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 2.0f);

    velocity = 2;
    const float out = Mathf::SmoothDamp(3, 10, velocity, 0.0f, 0.1f);
    EXPECT_TRUE(std::isfinite(out) && std::isfinite(velocity));
    EXPECT_NEAR(out, 10.0f, 1e-4f);
}

TEST(MathfTest, SmoothDampApproachesMonotonicallyAtFixedFrameTime) {
    float x = 0;
    float velocity = 0;
    for (int frame = 0; frame < 300; ++frame) {
        // The velocity is passed by reference and carries the motion from call to call, so it must
        // live outside the loop. The 300 frames are 5 seconds, many times the 0.3 s smooth time.
        const float next = Mathf::SmoothDamp(x, 10, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_GE(next, x);
        ASSERT_LE(next, 10.0f);
        x = next;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
}

TEST(MathfTest, LerpFamilyClampsFactor) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1);
    // Equal bounds would divide zero by zero; the answer is defined as 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 5), 0);
}

TEST(MathfTest, SmoothStepUsesCubicHermite) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    // The curve is 3t² - 2t³. At 0.25 it gives 0.1875 - 0.03125 = 0.15625, so 1.5625 on a range of
    // 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2, 4, 0.75f), 3.6875f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
}

TEST(MathfTest, ClampAndSign) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp(2.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
}

TEST(MathfTest, ApproximatelyIsRelativeWithAbsoluteFloor) {
    // The tolerance grows with the operands: 0.5 apart is equal at a million, while 0.00001 apart
    // is already different at 1.
    const struct {
        float a, b;
        bool equal;
    } cases[] = {
        {1, 1.0000001f, true},     {1, 1.00001f, false},    {0, 0, true},
        {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2, false}, {0, 1e-3f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    }
}

}  // namespace
}  // namespace hc
