/*
 * Checks the Random generator for reproducible sequences, range limits and even distribution. The
 * generator's state is shared by its static functions, so each test seeds it before drawing, and
 * results depend on the order of the draws after that. The statistical checks use a fixed seed and
 * therefore give the same outcome on every run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Random.h"

namespace hc {
namespace {

constexpr int kSamples = 20000;

// Mixes integer, float and sphere draws, so that the comparison covers how each kind advances the
// shared state.
std::vector<float> Draw(std::uint64_t seed) {
    Random::Seed(seed);
    std::vector<float> out;
    for (int i = 0; i < 10; ++i) {
        out.push_back(static_cast<float>(Random::Range(0, 100)));
        out.push_back(Random::Range(-5.0f, 5.0f));
        out.push_back(Random::InsideUnitSphere().x);
    }
    return out;
}

TEST(RandomTest, SeedMakesRunsReproducible) {
    EXPECT_EQ(Draw(7), Draw(7));
    EXPECT_NE(Draw(7), Draw(8));
}

TEST(RandomTest, SequenceIsFixedAcrossPlatforms) {
    // Values from an independent implementation of the same generator.
    Random::Seed(1);
    const int expected[] = {394, 331, 147, 248, 166, 974};
    for (int value : expected) EXPECT_EQ(Random::Range(0, 1000), value);
}

TEST(RandomTest, IntRangeExcludesMax) {
    Random::Seed(3);
    std::set<int> seen;
    for (int i = 0; i < kSamples; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A maximum at or below the minimum returns the minimum.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(INT_MIN, INT_MIN + 1), INT_MIN);
    // The width of this range, 2^32 - 1, does not fit in an int, so computing it in plain int
    // arithmetic would overflow.
    for (int i = 0; i < 100; ++i) EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, FloatRangeAndValueStayInClosedRange) {
    Random::Seed(4);
    double sum = 0;
    for (int i = 0; i < kSamples; ++i) {
        const float v = Random::Range(-1.0f, 2.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 2.0f);
        const float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        sum += u;
    }
    EXPECT_NEAR(sum / kSamples, 0.5, 0.01);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, InsideUnitShapesAreUniformByArea) {
    // Uniform by volume puts 1/8 of sphere points and 1/4 of disc points within half the radius.
    Random::Seed(5);
    int sphereInner = 0;
    int circleInner = 0;
    for (int i = 0; i < kSamples; ++i) {
        const Vector3 p = Random::InsideUnitSphere();
        ASSERT_LE(Vec::Magnitude(p), 1.0f);
        // The comparison adds 1 or 0. For 20000 samples the standard error of a 1/8 share is about
        // 0.0023, well inside the tolerance of 0.01.
        sphereInner += Vec::Magnitude(p) < 0.5f;
        const Vector2 c = Random::InsideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
        // Compares squares, 0.25 being half the radius squared, which avoids a square root.
        circleInner += c.x * c.x + c.y * c.y < 0.25f;
    }
    EXPECT_NEAR(static_cast<double>(sphereInner) / kSamples, 0.125, 0.01);
    EXPECT_NEAR(static_cast<double>(circleInner) / kSamples, 0.25, 0.015);
}

}  // namespace
}  // namespace hc
